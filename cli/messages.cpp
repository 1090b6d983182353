/*
 * Holds the English and Chinese text of every Message in one table indexed by the enum's value,
 * and fills its numbered placeholders with format. The language comes from the locale variables:
 * LC_ALL, then LC_MESSAGES, then LANG. describe turns an angle-notation error into a message that
 * quotes the part of the text at fault. shown and shownPath quote user text for a message, cut to
 * a length, with hidden characters named and bad bytes marked. Static assertions tie the table to
 * the enum at compile time, which is what lets format index it with no check at run time.
 */
#include "messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "runtime/text.h"
#include "runtime/unicode.h"
#include "runtime/utf8.h"

namespace cli {
namespace {

// One row of the catalogue: the same message in each language, with {1} to {9} where format puts
// its arguments, in whatever order each language needs them.
struct Entry {
  Message id;
  const char* english;
  const char* chinese;
};

// In the order of the enum; kEntriesInOrder checks it at compile time.
constexpr Entry kEntries[] = {
    {Message::DipDirection, "dip direction", "倾向"},
    {Message::Dip, "dip", "倾角"},
    {Message::Section, "section", "剖面方向"},
    {Message::Attitude, "attitude", "产状"},
    {Message::Strike, "strike", "走向"},
    {Message::Ratio, "--ratio", "横纵比 --ratio"},
    {Message::VerticalScale, "vertical scale (--scales)", "纵向比例（--scales）"},
    {Message::HorizontalScale, "horizontal scale (--scales)", "横向比例（--scales）"},
    {Message::Apparent1, "first apparent dip", "第一个视倾角"},
    {Message::Azimuth1, "first azimuth", "第一个方位角"},
    {Message::Apparent2, "second apparent dip", "第二个视倾角"},
    {Message::Azimuth2, "second azimuth", "第二个方位角"},
    {Message::LinePoint, "--line point", "剖面线点 --line"},
    {Message::MaxOffset, "--max-offset", "最大偏距 --max-offset"},
    {Message::ArgumentError, "{1} \"{2}\": {3}", "{1}“{2}”：{3}"},
    {Message::EmptyAngle, "empty; write an angle, such as 0", "为空；请写角度，如 0"},
    {Message::NotAnAngle, "not an angle", "不是角度"},
    {Message::PartNotANumber, "\"{1}\" is not a number", "“{1}”不是数"},
    {Message::OutOfRange, "out of range", "超出范围"},
    {Message::PartOutOfRange, "\"{1}\" is out of range", "“{1}”超出范围"},
    {Message::MarksOutOfOrder, "the mark \"{1}\" comes too early (degrees d, then minutes ', then seconds \")",
     "记号“{1}”位置不对（应依次为度 d、分 '、秒 \"）"},
    {Message::TextAfterSeconds, "\"{1}\" after the seconds mark would be ignored",
     "秒号后的“{1}”会被忽略"},
    {Message::BeyondTwoCharacters,
     "\"{1}\" would be ignored: without its mark only two characters count as minutes or "
     "seconds (end them with ' or \")",
     "“{1}”会被忽略：不带记号时只取两个字符作分或秒（请在其后写 ' 或 \"）"},
    {Message::NoSeparator, "no / or ∠ between the two angles", "两个角度之间缺少 / 或 ∠"},
    {Message::BearingOutOfRange, "the bearing \"{1}\" is not between 0 and 90 degrees",
     "象限角“{1}”不在 0 到 90 度之间"},
    {Message::NotAQuadrant, "\"{1}\" is no quadrant (N, S, E, W, NE, NW, SE, SW)",
     "“{1}”不是象限（N、S、E、W、NE、NW、SE、SW）"},
    {Message::MissingQuadrant,
     "the dip \"{1}\" needs the quadrant it dips toward, as in 45SE (or --strike)",
     "倾角“{1}”须注明倾向的象限，如 45SE（或加 --strike）"},
    {Message::QuadrantAcrossStrike, "the quadrant \"{1}\" does not lie on one side of the strike",
     "象限“{1}”不在走向的一侧"},
    {Message::SixtyOrMore, "\"{1}\" is 60 or more: minutes and seconds count up to 59",
     "“{1}”不小于 60：分和秒最大为 59"},
    {Message::SignInside,
     "\"{1}\": minutes and seconds take no sign of their own (a minus before the degrees "
     "counts for the whole angle)",
     "“{1}”：分和秒不能单独带正负号（度数前的负号作用于整个角度）"},
    {Message::DipPartOutOfRange, "the dip \"{1}\" is not between 0 and 90 degrees",
     "倾角“{1}”不在 0 到 90 度之间"},
    {Message::QuadrantAgainstDipDirection,
     "the quadrant \"{1}\" does not hold the dip direction \"{2}\" written before ∠",
     "象限“{1}”与 ∠ 前的倾向“{2}”不符"},
    {Message::NotANumber, "not a number", "不是数"},
    {Message::EmptyNumber, "empty; write a number", "为空；请写数"},
    {Message::ZeroScale, "a scale cannot be 0", "比例尺不能为 0"},
    {Message::TooSmallScale, "too small for a scale: it would count as 0",
     "比例尺太小，会被当作 0"},
    {Message::TooLargeToCompute, "too large to compute with", "数值过大，无法计算"},
    {Message::DipOutOfRange, "not between 0 and 90 degrees", "不在 0 到 90 度之间"},
    {Message::ApparentDipOutOfRange, "not between -90 and 90 degrees", "不在 -90 到 90 度之间"},
    {Message::RatioNotPositive, "the ratio must be greater than 0", "横纵比须大于 0"},
    {Message::NegativeScale, "a scale cannot be negative", "比例尺不能为负"},
    {Message::ResultOutOfRange, "the result is out of range", "结果超出范围"},
    {Message::NoApparentDip,
     "no apparent dip: the stratum is vertical and the section runs along its strike",
     "视倾角不存在：岩层直立且剖面沿其走向"},
    {Message::NoPlaneParallel,
     "no plane: the azimuths \"{1}\" and \"{2}\" are parallel or opposite",
     "无法确定岩层面：方位角“{1}”与“{2}”平行或相反"},
    {Message::NoPlaneCoincide, "no plane: the two apparent-dip lines coincide",
     "无法确定岩层面：两条视倾斜线重合"},
    {Message::MissingCommand, "missing command ({1}); see apparent-dip --help",
     "缺少命令（{1}）；见 apparent-dip --help"},
    {Message::UnknownCommand, "unknown command \"{1}\" (commands: {2}); see apparent-dip --help",
     "未知命令“{1}”（命令有 {2}）；见 apparent-dip --help"},
    {Message::UnknownOption, "{1}unknown option \"{2}\"; see {3} --help",
     "{1}未知选项“{2}”；见 {3} --help"},
    {Message::UnexpectedArgument, "{1}unexpected argument \"{2}\"; see {3} --help",
     "{1}多余的参数“{2}”；见 {3} --help"},
    {Message::NeedsValues, "{1}option {2} needs {3}; see {4} --help", "{1}选项 {2} 需要 {3}；见 {4} --help"},
    {Message::OptionsExclude, "{1}options {2} and {3} cannot be used together",
     "{1}选项 {2} 与 {3} 不能同时使用"},
    {Message::OptionRepeated, "{1}option {2} given more than once", "{1}选项 {2} 重复"},
    {Message::UsageDetail, "{1}wrong usage ({2}); see {3} --help", "{1}用法有误（{2}）；见 {3} --help"},
    {Message::CommandPrefix, "{1}: ", "{1}："},
    {Message::ArgumentCount, "{1} arguments", "{1} 个参数"},
    {Message::OneArgument, "1 argument", "1 个参数"},
    {Message::CalcArguments,
     "calc: expects DIPDIR DIP SECTION or ATTITUDE SECTION, got {1}; "
     "see apparent-dip calc --help",
     "calc：需要 倾向 倾角 剖面方向，或 产状 剖面方向，现有 {1}；"
     "见 apparent-dip calc --help"},
    {Message::CalcNeedsAttitude,
     "calc: with two arguments the first is an attitude such as 120/45, not "
     "\"{1}\"; see apparent-dip calc --help",
     "calc：两个参数时第一个须为产状，如 120/45，而不是“{1}”；"
     "见 apparent-dip calc --help"},
    {Message::TrueDipArguments,
     "true-dip: expects APPARENT1 AZIMUTH1 APPARENT2 AZIMUTH2, got {1}; "
     "see apparent-dip true-dip --help",
     "true-dip：需要 视倾角1 方位角1 视倾角2 方位角2，现有 {1}；"
     "见 apparent-dip true-dip --help"},
    {Message::WriteFailed, "cannot write standard output", "无法写入标准输出"},
    {Message::InternalError, "internal error: {1}", "内部错误：{1}"},
    {Message::BatchRowError, "line {1}: {2}", "第 {1} 行：{2}"},
    {Message::BatchUnclosedQuote, "a quote is still open at the end of the input; the row is left as it was",
     "引号到输入结束仍未闭合；该行原样保留"},
    {Message::BatchEmptyCell, "empty cell", "单元格为空"},
    {Message::BatchRowNotUtf8,
     "not UTF-8, though the table is read as UTF-8; the row stays as it came "
     "(if the table is GB18030, give --encoding gb18030)",
     "不是 UTF-8 编码，而表格按 UTF-8 读取；该行原样保留（如表格为 GB18030 编码，请给出 --encoding gb18030）"},
    {Message::BatchNoColumns,
     "the header has no dip direction and dip, strike and dip, or attitude columns: {1}; "
     "name them with --dip-direction-column and --dip-column, or --attitude-column",
     "表头中没有倾向和倾角、走向和倾角或产状列：{1}；"
     "请用 --dip-direction-column 和 --dip-column，或 --attitude-column 指明"},
    {Message::BatchNoSection, "no section direction: give --section, or a section column (剖面方向)",
     "没有剖面方向：请给出 --section，或在表中加“剖面方向”列"},
    {Message::BatchNoSuchColumn, "{1} \"{2}\": no such column in the header: {3}",
     "{1}“{2}”：表头中没有这一列：{3}"},
    {Message::BatchAmbiguousColumns,
     "the columns \"{1}\" and \"{2}\" could both be read; name the one to read with {3} or {4}",
     "列“{1}”和“{2}”都可读取；请用 {3} 或 {4} 指明要读的列"},
    {Message::BatchTwinColumns,
     "the columns \"{1}\" and \"{2}\" could both be read; name the one to read with {3}",
     "列“{1}”和“{2}”都可读取；请用 {3} 指明要读的列"},
    {Message::BatchColumnTwice,
     "the column \"{1}\" would give both the {2} and the {3}; name each its own column",
     "列“{1}”会同时作为{2}和{3}读取；请为每个量指明各自的列"},
    {Message::BatchOptionsClash, "{1} and {2} read the attitude two ways; give one of them",
     "{1} 与 {2} 是两种读取产状的方式；请只给一个"},
    {Message::BatchSectionTwice,
     "both --section and the column \"{1}\" give the section's direction; name the column with "
     "--section-column to read it (its blank cells then take --section), or leave out --section",
     "--section 与“{1}”列都给出剖面方向；要读该列请用 --section-column 指明（其空单元格再取 "
     "--section），否则请去掉 --section"},
    {Message::BatchOutputIsInput, "-o {1} is the input file; write the result to another file",
     "-o {1}就是输入文件；请把结果写到另一个文件"},
    {Message::BatchStdoutIsInput,
     "standard output is the input, {1}; write the result to another file",
     "标准输出就是输入{1}；请把结果写到另一个文件"},
    {Message::BatchCannotRead, "cannot read {1}: {2}", "无法读取{1}：{2}"},
    {Message::BatchCannotWrite, "cannot write {1}: {2}", "无法写入{1}：{2}"},
    {Message::BatchCannotWriteIn, "cannot write in the folder \"{1}\": {2}", "无法在文件夹“{1}”中写入：{2}"},
    {Message::BatchOutOfMemory,
     "line {1}: not enough memory for the row (a row takes about three times its size); "
     "the output is left as it was",
     "第 {1} 行：内存不足以容纳该行（一行约需其大小三倍的内存）；输出保持原样"},
    {Message::BatchNoConverter,
     "this system cannot convert GB18030 text ({1}): convert the table to UTF-8 first",
     "本系统无法转换 GB18030 文本（{1}）：请先把表格转为 UTF-8"},
    {Message::BatchEncodingAssumed, " (the table was read as {1}; if its names look wrong, give --encoding {2})",
     "（表格按 {1} 读取；如名称显示为乱码，请给出 --encoding {2}）"},
    {Message::FileName, "\"{1}\"", "“{1}”"},
    {Message::StandardInput, "standard input", "标准输入"},
    {Message::StandardOutput, "standard output", "标准输出"},
    {Message::BatchEmptyTable, "{1} is empty: no header line", "{1}是空的：没有表头"},
    {Message::BatchUtf16,
     "{1} is UTF-16 (a spreadsheet's \"Unicode text\"), which is not read: "
     "save it as CSV UTF-8, or convert it with iconv -f UTF-16 -t UTF-8",
     "{1}是 UTF-16 编码（电子表格的“Unicode 文本”），无法读取：请另存为 CSV UTF-8，"
     "或用 iconv -f UTF-16 -t UTF-8 转换"},
    {Message::BatchBadDelimiter, "--delimiter \"{1}\": give one character, such as , or ; or tab",
     "--delimiter“{1}”：请给出一个字符，如 , 或 ; 或 tab"},
    {Message::BatchBadEncoding, "--encoding \"{1}\": give utf-8 or gb18030",
     "--encoding“{1}”：请给出 utf-8 或 gb18030"},
    {Message::BatchHeaderDegrees, "apparent dip", "视倾角"},
    {Message::BatchHeaderDms, "apparent dip (DMS)", "视倾角（度分秒）"},
    {Message::BatchHeaderError, "error", "错误"},
    {Message::SectionTooFewPoints,
     "--line needs two or more points X,Y in the order of the table's coordinates, such as "
     "--line 3512000,512000 3513000,512500",
     "--line 需要两个或更多的点 X,Y（与表中坐标列的顺序相同），如 --line 3512000,512000 3513000,512500"},
    {Message::SectionRepeatedPoint,
     "--line points {1} and {2} are the same point; each segment needs two different ends",
     "--line 的第 {1} 点与第 {2} 点相同；每段剖面线的两端须不同"},
    {Message::SectionLineNotAPair, "write a line point as X,Y: two numbers and one comma, no thousands separators",
     "剖面线点须写作 X,Y：两个数和一个逗号，不带千位分隔符"},
    {Message::SectionMisplacedComma,
     "the comma does not separate thousands (as in 3,512,345.5); write the decimal point as .",
     "逗号不是千位分隔符（如 3,512,345.5）；小数点请写作 ."},
    {Message::SectionNegativeOffset, "not a distance: give 0 or more", "不是距离：请给出 0 或正数"},
    {Message::SectionNoCoordinates,
     "the header has no coordinate columns: {1}; name them 东坐标 and 北坐标, E and N, easting and "
     "northing, or X and Y (then with --xy)",
     "表头中没有坐标列：{1}；请用 东坐标 和 北坐标、E 和 N、easting 和 northing，或 X 和 Y（须加 --xy）"},
    {Message::SectionAxisOrder,
     "the columns \"{1}\" and \"{2}\" do not say which is the easting: give --xy NE when X is the "
     "northing (as Chinese surveys write it) or --xy EN when X is the easting (as GIS tables do)",
     "列“{1}”和“{2}”没有说明哪个是东坐标：X 为北坐标（测量习惯）时请加 --xy NE，"
     "X 为东坐标（GIS 习惯）时请加 --xy EN"},
    {Message::SectionBadAxisOrder, "--xy \"{1}\": give NE (X is the northing) or EN (X is the easting)",
     "--xy“{1}”：请给出 NE（X 为北坐标）或 EN（X 为东坐标）"},
    {Message::SectionSameFile, "{1} and {2} name the same file", "{1} 与 {2} 是同一个文件"},
    {Message::SectionPictureIsInput, "{1} {2} is the input file; write the picture to another file",
     "{1} {2}就是输入文件；请把图写到另一个文件"},
    {Message::SectionBeyondEnds, "beyond the ends of the line; not drawn", "在剖面线两端之外；未绘出"},
    {Message::SectionBeyondOffset, "{1} from the line, beyond --max-offset {2}; not drawn",
     "距剖面线 {1}，超出 --max-offset {2}；未绘出"},
    {Message::SectionHeaderDistance, "distance", "距离"},
    {Message::SectionHeaderOffset, "offset", "偏距"},
    {Message::SectionHeaderAzimuth, "section azimuth", "剖面方位"},
    {Message::SectionTitle, "Section line {1}; ratio {2}", "剖面线 {1}；横纵比 {2}"},
    {Message::SectionDistanceAxis, "distance along the line", "沿剖面线距离"},
    {Message::SectionElevationAxis, "elevation", "高程"},
    {Message::SectionAzimuthLabel, "azimuth ", "方位 "},
    {Message::HelpProgram,
     "Apparent dip calculator for geological cross-sections. Without a command it opens "
     "the window.",
     "视倾角计算：岩层在地质剖面上的视倾角。不带命令时打开窗口。"},
    {Message::HelpFooter,
     "Angles: decimal degrees (30.5) or 30d15'20\" (also 30°15'20\"); a leading minus "
     "negates the whole angle.\nExamples:\n  apparent-dip calc 120 45 60\n"
     "  apparent-dip calc N30E/45SE 60 --scales 1000 5000\n"
     "  apparent-dip true-dip 26.565 60 40.893 150\nSee apparent-dip(1).",
     "角度：十进制度数（30.5）或 30d15'20\"（也可写 30°15'20\"）；开头的负号作用于整个角度。\n"
     "示例：\n  apparent-dip calc 120 45 60\n  apparent-dip calc N30E/45SE 60 --scales 1000 5000\n"
     "  apparent-dip true-dip 26.565 60 40.893 150\n详见 man apparent-dip。"},
    {Message::HelpHelp, "Print this help and exit", "显示本帮助后退出"},
    {Message::HelpVersion, "Print the version and exit", "显示版本后退出"},
    {Message::HelpCalc, "Apparent dip of a stratum in a section (as the window's OK)",
     "岩层在剖面上的视倾角（同窗口中的 OK）"},
    {Message::HelpCalcAngles,
     "DIPDIR DIP SECTION, or ATTITUDE SECTION with ATTITUDE as 120/45, 120∠45, N30E/45SE, "
     "030/45SE",
     "倾向 倾角 剖面方向；或 产状 剖面方向，产状写作 120/45、120∠45、N30E/45SE、030/45SE"},
    {Message::HelpRatio, "The section's ratio (vertical exaggeration); default 1; not with --scales",
     "横纵比（垂直夸大倍数），默认为 1；不能与 --scales 同用"},
    {Message::HelpScales, "Vertical and horizontal scales 1:V and 1:H; the ratio is H/V",
     "纵向比例 1:V 和横向比例 1:H，横纵比为 H/V"},
    {Message::HelpStrike, "The first angle is a right-hand-rule strike (dip direction = strike + 90°)",
     "第一个角度为走向（右手法则：倾向 = 走向 + 90°）"},
    {Message::HelpCalcFooter,
     "Prints the apparent dip in decimal degrees and as DMS text, separated by a tab.\n"
     "Example: apparent-dip calc 120 45 60  prints 26.565051177078<TAB>26°33'54\"",
     "输出视倾角的十进制度数和度分秒，以制表符分隔。\n"
     "示例：apparent-dip calc 120 45 60  输出 26.565051177078<TAB>26°33'54\""},
    {Message::HelpTrueDip, "True dip of a plane from two apparent dips along two azimuths",
     "由两个方向上的视倾角求岩层的真倾向和真倾角"},
    {Message::HelpTrueDipAngles,
     "APPARENT1 AZIMUTH1 APPARENT2 AZIMUTH2; an apparent dip is positive when the line "
     "descends toward its azimuth",
     "视倾角1 方位角1 视倾角2 方位角2；视倾斜线朝方位角向下倾时视倾角为正"},
    {Message::HelpTrueDipFooter,
     "Prints the dip direction (0 to 360) and the dip in decimal degrees, then each as DMS "
     "text, separated by tabs.",
     "依次输出倾向（0 到 360）和倾角的十进制度数，再输出两者的度分秒，以制表符分隔。"},
    {Message::HelpBatch, "Apparent dips of a whole table of attitudes (CSV or tab-separated)",
     "整张产状表（CSV 或制表符分隔）的视倾角"},
    {Message::HelpBatchFile, "The table; - or none for standard input", "表格文件；- 或不给时读标准输入"},
    {Message::HelpBatchOutput, "Write the table to OUT instead of standard output (not the input file)",
     "把结果表写入 OUT 而不是标准输出（不能是输入文件）"},
    {Message::HelpBatchSection, "The section's direction, for rows without their own",
     "剖面方向，用于没有自带剖面方向的行"},
    {Message::HelpBatchStrike,
     "The dip-direction column, or each attitude's first angle, is a right-hand-rule strike",
     "倾向列（或产状的第一个角度）为走向（右手法则）"},
    {Message::HelpBatchColumn, "The {1} column: its header name or its number, from 1",
     "{1}列：表头名称或列号（从 1 起）"},
    {Message::HelpBatchDelimiter, "The delimiter: , ; or tab (found from the header line when not given)",
     "分隔符：, ; 或 tab（不给时由表头行判断）"},
    {Message::HelpBatchEncoding, "utf-8 or gb18030 (found from the bytes when not given)",
     "utf-8 或 gb18030（不给时自动判断）"},
    {Message::HelpBatchFooter,
     "Writes the table as it came, with three columns appended: the apparent dip in decimal "
     "degrees, as DMS text, and the row's error. Columns are found by header name: "
     "倾向/dip direction/dipdir/azimuth, 倾角/dip, 走向/strike, 产状/attitude, "
     "剖面方向/section azimuth; a column named by an option always wins.\n"
     "Exit status: 0 every row computed, 1 some did not, 2 wrong usage or an unreadable input.\n"
     "Example: apparent-dip batch --section 60 --scales 1000 5000 attitudes.csv -o result.csv",
     "原样写出表格，并在每行末尾加三列：视倾角的十进制度数、度分秒和该行的错误。按表头名称找列："
     "倾向/dip direction/dipdir/azimuth、倾角/dip、走向/strike、产状/attitude、"
     "剖面方向/section azimuth；选项指定的列总是优先。\n"
     "退出状态：0 各行都已算出，1 有的行未算出，2 用法有误或无法读取输入。\n"
     "示例：apparent-dip batch --section 60 --scales 1000 5000 产状.csv -o 结果.csv"},
    {Message::HelpSection,
     "Projects the stations of a table onto a section line, with their apparent dips, and draws "
     "the section (SVG, DXF)",
     "把表中各测点投影到剖面线上，求其视倾角，并绘出剖面图（SVG、DXF）"},
    {Message::HelpSectionLine,
     "The section line: two or more points X,Y, in the order of the table's coordinates",
     "剖面线：两个或更多的点 X,Y，顺序与表中坐标列相同"},
    {Message::HelpSectionMaxOffset, "Draw only stations at most D from the line",
     "只绘出距剖面线不超过 D 的测点"},
    {Message::HelpSectionXy,
     "For bare X and Y columns: NE when X is the northing (surveys), EN when X is the easting (GIS)",
     "表中坐标列为 X、Y 时必须给出：NE 表示 X 为北坐标（测量习惯），EN 表示 X 为东坐标（GIS 习惯）"},
    {Message::HelpSectionSvg, "Draw the section as SVG into PICTURE", "把剖面图写成 SVG 文件"},
    {Message::HelpSectionDxf, "Draw the section as DXF R12 into PICTURE", "把剖面图写成 DXF R12 文件"},
    {Message::HelpSectionFooter,
     "Reads the table as batch does and appends six columns: the distance along the line from "
     "its first point, the offset (positive to the right looking along the line), the azimuth "
     "of the segment, the apparent dip in decimal degrees and as DMS text (positive when the "
     "stratum dips toward greater distance), and the error or why the station is not drawn. "
     "Coordinates: 东坐标/北坐标, E/N, easting/northing, or X/Y with --xy; 高程/Z/elevation; "
     "点号/编号/station/id.\n"
     "Exit status: 0 every row computed, 1 some did not, 2 wrong usage or an unreadable input.\n"
     "Example: apparent-dip section --line 3512000,512000 3513000,512500 --ratio 5 "
     "--max-offset 200 stations.csv -o result.csv --svg section.svg --dxf section.dxf",
     "按 batch 的方式读表，并在每行末尾加六列：自剖面线起点的距离、偏距（顺剖面线方向看右侧为正）、"
     "所在段的方位、视倾角的十进制度数和度分秒（岩层向距离增大方向倾斜为正），以及错误或未绘出的原因。"
     "坐标列：东坐标/北坐标、E/N、easting/northing，或 X/Y 加 --xy；高程/Z/elevation；点号/编号/station/id。\n"
     "退出状态：0 各行都已算出，1 有的行未算出，2 用法有误或无法读取输入。\n"
     "示例：apparent-dip section --line 3512000,512000 3513000,512500 --ratio 5 "
     "--max-offset 200 测点.csv -o 结果.csv --svg 剖面.svg --dxf 剖面.dxf"},
    {Message::LabelUsage, "Usage", "用法"},
    {Message::LabelOptions, "OPTIONS", "选项"},
    {Message::LabelCommand, "COMMAND", "命令"},
    {Message::GroupPositionals, "Arguments", "参数"},
    {Message::GroupOptions, "Options", "选项"},
    {Message::GroupCommands, "Commands", "命令"},
};

// Evaluated at compile time: each entry's id must equal its index, because format finds an entry
// by the enum value alone. An entry put in the wrong place would otherwise print another message's
// text.
constexpr bool kEntriesInOrder = [] {
  // std::size of a built-in array is a constant expression, so the whole loop runs in the
  // compiler.
  for (std::size_t i = 0; i < std::size(kEntries); ++i)
    if (static_cast<std::size_t>(kEntries[i].id) != i) return false;
  return true;
}();
static_assert(kEntriesInOrder, "the catalogue lists the messages in the order of the enum");
// The size counts through GroupCommands. Together with the order check, every enumerator up to
// GroupCommands therefore has exactly its own entry, and no entry lies past it.
static_assert(std::size(kEntries) == static_cast<std::size_t>(Message::GroupCommands) + 1,
              "every message has its texts");

// The part of text an error points at, quoted for a message.
std::string utf8Part(const angle::NotationError& error, std::u16string_view text) {
  // begin is clamped to the text's end, so an error positioned past it gives an empty part instead
  // of substr throwing out_of_range. A length running past the end is cut by substr itself.
  const std::size_t begin = error.begin < text.size() ? error.begin : text.size();
  // text is UTF-16 while messages are UTF-8, so the part is converted before shown quotes it.
  return shown(rt::toUtf8(rt::Text(text.substr(begin, error.length))));
}

}  // namespace

// The first variable that is set and not empty decides alone, and the ones after it are not looked
// at. Example: LC_ALL=C with LANG=zh_CN.UTF-8 gives English. Any value beginning with "zh" counts
// as Chinese, so zh_CN and zh_TW both do.
Language languageOf(const char* lcAll, const char* lcMessages, const char* lang) noexcept {
  // A null pointer and an empty string both mean the variable is unset.
  for (const char* value : {lcAll, lcMessages, lang})
    if (value && value[0] != '\0')
      return std::string_view(value).starts_with("zh") ? Language::Chinese : Language::English;
  // With none of the three set, messages are English.
  return Language::English;
}

Language languageFromEnvironment() noexcept {
  // Reads the environment on every call; nothing is cached.
  return languageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Copies the pattern and replaces each {d}, for d from 1 to 9, with the d-th argument. A
// placeholder with no argument is dropped, and anything else, such as {0}, {10} or a lone brace,
// is copied as it stands. Example: "{1} \"{2}\": {3}" with dip, 95 and out of range gives dip
// "95": out of range.
std::string format(Language language, Message message,
                   std::initializer_list<std::string_view> args) {
  // No bounds check here; the static assertions make every Message up to GroupCommands a valid
  // index.
  const Entry& entry = kEntries[static_cast<std::size_t>(message)];
  // Both texts are string literals that live for the whole program, so the view never dangles.
  const std::string_view pattern = language == Language::Chinese ? entry.chinese : entry.english;
  std::string out;
  // The extra 32 bytes are a guess at the argument text, made only to save reallocations.
  out.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // i + 2 < size makes sure the closing brace lies inside the pattern before it is read. A
    // pattern ending in "{1" is copied as it stands.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      // The digits 1 to 9 become argument indexes 0 to 8.
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // An argument is appended as it is and never scanned again, so a user's text containing {1}
      // stays literal.
      if (index < args.size()) out += *(args.begin() + index);
      // Skips the digit and the closing brace; the loop's ++i then steps past the position the
      // opening brace held.
      i += 2;
      continue;
    }
    // Byte-wise copying keeps multi-byte UTF-8 intact, since no byte of a multi-byte character
    // equals '{'.
    out += pattern[i];
  }
  return out;
}

// Maps each NotationFault to its message. whole tells a fault that spans the entire text from one
// that spans part of it. The former gets a message without a quote; the latter quotes the part.
// Example: with text 12x and NotANumber at begin 0, length 3, the result is "not an angle". At
// begin 2, length 1 it is "x" is not a number, the x in quotes.
std::string describe(Language language, const angle::NotationError& error,
                     std::u16string_view text) {
  using angle::NotationFault;
  const bool whole = error.begin == 0 && error.length == text.size();
  // Computed once for every case; None, Empty and NoSeparator do not use it.
  const std::string part = utf8Part(error, text);
  switch (error.fault) {
    // None means no fault, so the message is empty.
    case NotationFault::None: return {};
    case NotationFault::Empty: return format(language, Message::EmptyAngle);
    case NotationFault::NotANumber:
      // whole decides only NotANumber and OutOfRange. The other faults quote their part even when
      // it is the whole text.
      return whole ? format(language, Message::NotAnAngle)
                   : format(language, Message::PartNotANumber, {part});
    case NotationFault::OutOfRange:
      return whole ? format(language, Message::OutOfRange)
                   : format(language, Message::PartOutOfRange, {part});
    case NotationFault::MarksOutOfOrder: return format(language, Message::MarksOutOfOrder, {part});
    case NotationFault::TextAfterSeconds: return format(language, Message::TextAfterSeconds, {part});
    case NotationFault::BeyondTwoCharacters:
      return format(language, Message::BeyondTwoCharacters, {part});
    case NotationFault::NoSeparator: return format(language, Message::NoSeparator);
    case NotationFault::BearingOutOfRange:
      return format(language, Message::BearingOutOfRange, {part});
    case NotationFault::NotAQuadrant: return format(language, Message::NotAQuadrant, {part});
    case NotationFault::MissingQuadrant: return format(language, Message::MissingQuadrant, {part});
    case NotationFault::QuadrantAcrossStrike:
      return format(language, Message::QuadrantAcrossStrike, {part});
    case NotationFault::SixtyOrMore: return format(language, Message::SixtyOrMore, {part});
    case NotationFault::SignInside: return format(language, Message::SignInside, {part});
    case NotationFault::DipOutOfRange: return format(language, Message::DipPartOutOfRange, {part});
    case NotationFault::QuadrantAgainstDipDirection: {
      // The dip direction is the text before the first ∠. With no ∠, find returns npos and substr
      // keeps the whole text.
      const std::u16string_view first = text.substr(0, text.find(u'\u2220'));
      // The part and the dip direction are quoted alike, through shown.
      return format(language, Message::QuadrantAgainstDipDirection,
                    {part, shown(rt::toUtf8(rt::Text(first)))});
    }
  }
  // Reached for any fault value the switch does not list, such as one made by a cast; it gives an
  // empty message.
  return {};
}

namespace {

// Copies UTF-8 text for a message one character at a time, up to maxCharacters characters, then
// ends with "…". A hidden character, as rt::isHiddenCharacter tells, becomes its name. A byte that
// decodes to no character becomes \xNN when escapeBytes is set and U+FFFD otherwise, and counts as
// one character either way.
std::string quoted(std::string_view utf8, std::size_t maxCharacters, bool escapeBytes) {
  std::string out;
  // Four bytes per character is the most UTF-8 uses, and the 8 covers the ellipsis. A named hidden
  // character may still make the string grow.
  out.reserve(std::min<std::size_t>(utf8.size(), 4 * maxCharacters) + 8);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    // The count is checked before each character is copied, so "…" appears only when text is left
    // over. A text of exactly 60 characters is shown whole, while one of 61 shows 60 and "…".
    if (characters++ == maxCharacters) return out + "…";
    const rt::Utf8Char c = rt::decodeUtf8(utf8.substr(i));
    // A length of 0 is how decodeUtf8 reports a byte that starts no valid character here.
    if (c.length == 0) {
      if (escapeBytes) {
        char byte[8];
        // Example: the byte 0xFF becomes the four characters \xFF. The 8-byte buffer holds those
        // four and the terminating zero.
        std::snprintf(byte, sizeof byte, "\\x%02X", static_cast<unsigned char>(utf8[i]));
        out += byte;
      } else {
        out += "\uFFFD";  // a byte that starts no character
      }
      // Only the one bad byte is skipped, so the next byte is decoded afresh and may begin a valid
      // character.
      ++i;
      continue;
    }
    // Named by the rule the window's messages follow, so both quote a text alike.
    if (rt::isHiddenCharacter(c.codePoint)) {
      // The name stands in place of the character itself, so a zero-width or control character can
      // be seen in a message.
      out += rt::codePointName(c.codePoint);
    } else {
      out.append(utf8.substr(i, c.length));
    }
    // i moves by the decoded length, staying on a character boundary, so a character is never
    // split before "…".
    i += c.length;
  }
  return out;
}

}  // namespace

// Quotes a value for a message: at most 60 characters, with invalid bytes shown as U+FFFD.
std::string shown(std::string_view utf8) { return quoted(utf8, 60, false); }

// No path that opens is longer than PATH_MAX; a longer argument is cut there.
std::string shownPath(std::string_view path) { return quoted(path, 4096, true); }

}  // namespace cli
