// `apparent-dip section` through the real program: where each station falls on the line,
// its apparent dip in that segment's direction, why a station is left out of the drawing,
// the axis order, and the errors. Expected values are worked out by hand: distances and
// offsets from the plane geometry, apparent dips from tan(a) = tan(dip) cos(dir - az) ratio.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the test, under SECTION_TEST_FOLDER, so tests never
// share files. create_directories leaves an existing folder as it is.
fs::path workFolder() {
  const fs::path folder = fs::path(SECTION_TEST_FOLDER) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(folder);
  return folder;
}

// Binary mode keeps each "\n" as one byte on every platform, and the stream replaces any earlier
// file of that name.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

test_support::ProgramRun run(const std::vector<std::string>& args, const std::string& language = "LC_ALL=C.UTF-8") {
  return test_support::runProgram({.program = APPARENT_DIP_PROGRAM,
                                   .args = args,
                                   .unset = {"DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"},
                                   .set = {language}});
}

// The cells of one CSV line, quotes taken off.
std::vector<std::string> cellsOf(const std::string& line) {
  // Starts with one empty cell, so a line with no comma gives one cell and each comma outside
  // quotes adds another. A quote switches quoting on or off, and a doubled quote inside quotes
  // stands for one quote mark: the cell written "30°0'0""" reads as 30°0'0".
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') cells.back() += c, ++i;
    else if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) cells.emplace_back();
    else cells.back() += c;
  }
  return cells;
}

// Splits on "\n" and drops the newlines. Text after the last newline is lost, so output ending in
// a newline gives no empty last entry, while an empty line inside the text gives an empty string.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  return out;
}

// The Chinese headers name the station, the easting, the northing and the attitude; kNorthEast
// puts the two coordinates in the other order. kBareXY's X and Y do not say which coordinate is
// the easting.
const std::string kEastNorth = "点号,东坐标,北坐标,产状\n";
const std::string kNorthEast = "点号,北坐标,东坐标,产状\n";
const std::string kBareXY = "点号,X,Y,产状\n";

TEST(SectionProgram, projects_each_station_and_computes_its_apparent_dip) {
  const std::vector<std::string> straight = {"--line", "0,0", "1000,0"};
  const std::vector<std::string> bent = {"--line", "0,0", "1000,0", "1000,1000", "--ratio", "2"};
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string table;
    // Offset is positive to the right of the line's direction, so on the eastward line a station
    // at northing −40 lies 40 to the right. On the bent line, station (980, 600) is 20 west of the
    // northward segment, on its left. That gives offset −20, distance 1000 + 600 = 1600 and
    // azimuth 0. Dip direction 0 and dip 45 with --ratio 2 then give tan(a) = 2, so a = 63.435°.
    double distance, offset, azimuth;
    // A station beyond either end, or farther off than --max-offset, still gets its numbers with a
    // note that it is not drawn; an offset equal to the limit is drawn. With --xy NE, P10 sits at
    // northing −40 and easting 300 beside an eastward line, so cos(60 − 90) = 0.866 gives 40.893°.
    // With EN, the same numbers put it west of a northward line.
    std::string degrees, note;
  } cases[] = {
      {"south of an eastward line is right", straight, kEastNorth + "P1,300,-40,90/30\n", 300, 40, 90, "30", ""},
      {"dipping back toward the start", straight, kEastNorth + "P2,500,25,270/30\n", 500, -25, 90, "-30", ""},
      {"the nearer segment decides the azimuth", bent, kEastNorth + "P3,980,600,0/45\n", 1600, -20, 0,
       "63.434948822922", ""},
      {"a station on the bend takes the earlier segment", bent, kEastNorth + "P4,1000,0,90/45\n", 1000, 0, 90,
       "63.434948822922", ""},
      {"beyond the end: counted on along the last segment", bent, kEastNorth + "P5,1000,1100,0/45\n", 2100, 0, 0,
       "63.434948822922", "在剖面线两端之外；未绘出"},
      {"before the start", straight, kEastNorth + "P6,-50,10,90/30\n", -50, -10, 90, "30",
       "在剖面线两端之外；未绘出"},
      {"beyond --max-offset", {"--line", "0,0", "1000,0", "--max-offset", "100"}, kEastNorth + "P7,400,-150,90/30\n",
       400, 150, 90, "30", "距剖面线 150，超出 --max-offset 100；未绘出"},
      {"at --max-offset is drawn", {"--line", "0,0", "1000,0", "--max-offset", "100"},
       kEastNorth + "P8,400,-100,90/30\n", 400, 100, 90, "30", ""},
      {"thousands commas in quoted cells", straight, kEastNorth + "P9,\"1,300\",\"-1,000\",90/30\n", 1300, 1000, 90,
       "30", "在剖面线两端之外；未绘出"},
      // The same station and line with X the northing, then X the easting.
      {"--xy NE: X is the northing", {"--line", "0,0", "0,1000", "--xy", "NE"}, kBareXY + "P10,-40,300,60/45\n",
       300, 40, 90, "40.8933946491309", ""},
      {"--xy EN: X is the easting", {"--line", "0,0", "0,1000", "--xy", "EN"}, kBareXY + "P11,-40,300,60/45\n",
       300, -40, 0, "26.565051177078", ""},
      // The line is written in the table's order: here the northing first.
      {"line points follow the table's column order", {"--line", "0,0", "0,1000"},
       kNorthEast + "P12,-40,300,60/45\n", 300, 40, 90, "40.8933946491309", ""},
  };
  // Every case reuses one file name, and each writeFile replaces the previous table.
  const fs::path folder = workFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(folder / "t.csv", c.table);
    std::vector<std::string> args = {"section"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back((folder / "t.csv").string());
    const auto outcome = run(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const auto rows = lines(outcome.out);
    ASSERT_EQ(rows.size(), 2u) << outcome.out;
    // Ten cells: the four input columns, then distance, offset, section azimuth, apparent dip, the
    // same dip in degrees, minutes and seconds, and the error note.
    EXPECT_EQ(cellsOf(rows[0]).size(), 10u);
    const auto cells = cellsOf(rows[1]);
    ASSERT_EQ(cells.size(), 10u) << rows[1];
    EXPECT_NEAR(std::stod(cells[4]), c.distance, 1e-9);
    EXPECT_NEAR(std::stod(cells[5]), c.offset, 1e-9);
    EXPECT_NEAR(std::stod(cells[6]), c.azimuth, 1e-12);
    EXPECT_EQ(cells[7], c.degrees);
    EXPECT_EQ(cells[9], c.note);
  }
}

TEST(SectionProgram, gives_the_apparent_dip_calc_gives_for_the_azimuth_it_shows) {
  const fs::path folder = workFolder();
  writeFile(folder / "t.csv", kNorthEast + "D1,3512060,512110,150∠40\nD3,3512330,512640,330∠25\n");
  const auto outcome = run({"section", "--line", "3512000,512000", "3512400,512900", "--ratio", "2",
                            (folder / "t.csv").string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto rows = lines(outcome.out);
  ASSERT_EQ(rows.size(), 3u);
  // Row 0 is the header. Giving calc each row's attitude and azimuth cells with the same --ratio
  // must reproduce both dip cells exactly, so both commands print with the same precision.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto cells = cellsOf(rows[i]);
    SCOPED_TRACE(rows[i]);
    const auto calc = run({"calc", cells[3], cells[6], "--ratio", "2"});
    EXPECT_EQ(calc.out, cells[7] + "\t" + cells[8] + "\n");
  }
}

TEST(SectionProgram, keeps_bad_rows_in_place_and_draws_the_good_ones) {
  const fs::path folder = workFolder();
  writeFile(folder / "t.csv", kEastNorth + "P1,300,-40,90/30\nP2,\"12,34\",0,90/30\nP3,600,5,90/3x\n\nP4,700,0,90/30\n");
  const auto outcome = run({"section", "--line", "0,0", "1000,0", (folder / "t.csv").string(), "-o",
                            (folder / "out.csv").string(), "--svg", (folder / "p.svg").string()});
  // Bad rows give status 1 but do not stop the run: the CSV and the SVG are still written.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(std::regex_search(outcome.err, std::regex("line 3: 东坐标 \"12,34\": the comma does not separate")))
      << outcome.err;
  EXPECT_TRUE(std::regex_search(outcome.err, std::regex("line 4: 产状 \"90/3x\"")));
  const auto rows = lines(readFile(folder / "out.csv"));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "点号,东坐标,北坐标,产状,距离,偏距,剖面方位,视倾角,视倾角（度分秒）,错误");
  // A row whose coordinates fail keeps its input cells and leaves all six added cells empty.
  EXPECT_EQ(rows[2].rfind("P2,\"12,34\",0,90/30,,,,,,", 0), 0u) << rows[2];
  // The coordinates read, the place is told though the attitude is not.
  EXPECT_EQ(rows[3].rfind("P3,600,5,90/3x,600,-5,90,,,", 0), 0u) << rows[3];
  // The blank input line stays blank, so output rows keep step with input rows.
  EXPECT_EQ(rows[4], "");
  const std::string svg = readFile(folder / "p.svg");
  // Only stations with both a place and a dip appear by name in the SVG; P3 has a place but no
  // dip.
  EXPECT_NE(svg.find(">P1<"), std::string::npos);
  EXPECT_NE(svg.find(">P4<"), std::string::npos);
  EXPECT_EQ(svg.find(">P3<"), std::string::npos);
}

TEST(SectionProgram, stops_with_one_line_on_wrong_usage) {
  const fs::path folder = workFolder();
  writeFile(folder / "en.csv", kEastNorth + "P1,300,-40,90/30\n");
  writeFile(folder / "xy.csv", kBareXY + "P1,300,-40,90/30\n");
  writeFile(folder / "none.csv", "点号,产状\nP1,90/30\n");
  const std::string en = (folder / "en.csv").string();
  // Paths such as folder/./same or ./same are other spellings of an already named file and are
  // refused the same way.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--line", "0,0", en}, "section: --line needs two or more points"},
      {{en}, "section: --line needs two or more points"},
      {{"--line", "0,0", "0,0", en}, "section: --line points 1 and 2 are the same point"},
      {{"--line", "0,0", "a,5", en}, "section: --line point \"a,5\": not a number"},
      {{"--line", "0,0", "1,234.5,6", en}, "section: --line point \"1,234.5,6\": write a line point as X,Y"},
      {{"--line", "0,0", "1000,0", (folder / "none.csv").string()}, "section: the header has no coordinate columns"},
      {{"--line", "0,0", "1000,0", (folder / "xy.csv").string()},
       "section: the columns \"X\" and \"Y\" do not say which is the easting: give --xy NE when X is the northing"},
      {{"--line", "0,0", "1000,0", "--xy", "XY", en}, "section: --xy \"XY\": give NE"},
      {{"--line", "0,0", "1000,0", "--max-offset", "-5", en}, "--max-offset \"-5\": not a distance"},
      {{"--line", "0,0", "1000,0", en, "--svg", (folder / "missing" / "p.svg").string()}, "section: cannot write"},
      {{"--line", "0,0", "1000,0", en, "-o", (folder / "same").string(), "--dxf", (folder / "same").string()},
       "section: -o and --dxf name the same file"},
      {{"--line", "0,0", "1000,0", en, "-o", (folder / "same").string(), "--svg", (folder / "." / "same").string()},
       "section: -o and --svg name the same file"},
      {{"--line", "0,0", "1000,0", en, "-o", "same", "--svg", "./same"}, "section: -o and --svg name the same file"},
      {{"--line", "0,0", "1000,0", en, "--svg", (folder / "same").string(), "--dxf", (folder / "." / "same").string()},
       "section: --svg and --dxf name the same file"},
      {{"--line", "0,0", "1000,0", en, "--dxf", (folder / "." / "en.csv").string()}, "is the input file; write the picture to another file"},
  };
  // Each mistake must stop with status 2, no output, and one line starting with the program name.
  // The check after the loop shows that none of these runs wrote the file "same".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args = {"section"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto outcome = run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("apparent-dip: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }
  EXPECT_FALSE(fs::exists(folder / "same"));
}

TEST(SectionProgram, speaks_the_table_s_language_in_its_cells_and_the_locale_s_on_errors) {
  const fs::path folder = workFolder();
  writeFile(folder / "t.csv", "station,E,N,dip direction,dip\nA,300,-40,90,30\nB,1200,0,90,30\n");
  const auto outcome = run({"section", "--line", "0,0", "1000,0", (folder / "t.csv").string()}, "LANG=zh_CN.UTF-8");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const auto rows = lines(outcome.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "station,E,N,dip direction,dip,distance,offset,section azimuth,apparent dip,"
                     "apparent dip (DMS),error");
  // The DMS cell holds a quote mark, so the cell is quoted and the mark is doubled.
  EXPECT_EQ(rows[2], "B,1200,0,90,30,1200,0,90,30,\"30°0'0\"\"\",beyond the ends of the line; not drawn");
  const auto wrong = run({"section", "--line", "0,0", (folder / "t.csv").string()}, "LANG=zh_CN.UTF-8");
  EXPECT_NE(wrong.err.find("section：--line 需要两个或更多的点"), std::string::npos) << wrong.err;
}

}  // namespace
