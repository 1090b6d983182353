#pragma once
// The command line's message catalogue, in English and in Chinese: every text it shows,
// help included, looked up by name in the language of the user's locale. A message may
// hold {1}, {2}, ... which format() fills with its arguments.
#include <initializer_list>
#include <string>
#include <string_view>

#include "angle/attitude.h"

namespace cli {

enum class Language { English, Chinese };

// Chinese when the locale's language is Chinese: the first set and non-empty of LC_ALL,
// LC_MESSAGES and LANG starts with "zh"; English otherwise. Null counts as unset.
Language languageOf(const char* lcAll, const char* lcMessages, const char* lang) noexcept;
Language languageFromEnvironment() noexcept;

enum class Message {
  // Names of the arguments, as errors name them.
  DipDirection,
  Dip,
  Section,
  Attitude,
  Strike,
  Ratio,
  VerticalScale,
  HorizontalScale,
  Apparent1,
  Azimuth1,
  Apparent2,
  Azimuth2,
  LinePoint,
  MaxOffset,
  // "{1}" is the name, "{2}" the argument's text, "{3}" what is wrong with it.
  ArgumentError,
  // What is wrong with a notation ({1}: the part to blame).
  EmptyAngle,
  NotAnAngle,
  PartNotANumber,
  OutOfRange,
  PartOutOfRange,
  MarksOutOfOrder,
  TextAfterSeconds,
  BeyondTwoCharacters,
  NoSeparator,
  BearingOutOfRange,
  NotAQuadrant,
  MissingQuadrant,
  QuadrantAcrossStrike,
  SixtyOrMore,
  SignInside,
  DipPartOutOfRange,
  QuadrantAgainstDipDirection,
  // What is wrong with a number or a result.
  NotANumber,
  EmptyNumber,
  ZeroScale,
  TooSmallScale,
  TooLargeToCompute,
  DipOutOfRange,
  ApparentDipOutOfRange,
  RatioNotPositive,
  NegativeScale,
  ResultOutOfRange,
  NoApparentDip,
  NoPlaneParallel,
  NoPlaneCoincide,
  // Usage ({1}: the command's prefix, {2}: a word, {3}: the command line to ask for help).
  MissingCommand,
  UnknownCommand,
  UnknownOption,
  UnexpectedArgument,
  NeedsValues,
  OptionsExclude,
  OptionRepeated,
  UsageDetail,
  CommandPrefix,  // "calc: " before a command's usage error
  ArgumentCount,     // "{1} arguments"
  OneArgument,
  CalcArguments,
  CalcNeedsAttitude,
  TrueDipArguments,
  WriteFailed,
  InternalError,
  // batch ({1}: a file, or the line number; {2}: what went wrong).
  BatchRowError,
  BatchUnclosedQuote,
  BatchEmptyCell,
  BatchRowNotUtf8,
  BatchNoColumns,
  BatchNoSection,
  BatchNoSuchColumn,
  BatchAmbiguousColumns,
  BatchTwinColumns,
  BatchColumnTwice,
  BatchOptionsClash,
  BatchSectionTwice,
  BatchOutputIsInput,
  BatchStdoutIsInput,
  BatchCannotRead,
  BatchCannotWrite,
  BatchCannotWriteIn,
  BatchOutOfMemory,
  BatchNoConverter,
  BatchEncodingAssumed,
  FileName,  // a file's name, quoted, where messages name a file or a standard stream
  StandardInput,
  StandardOutput,
  BatchEmptyTable,
  BatchUtf16,
  BatchBadDelimiter,
  BatchBadEncoding,
  BatchHeaderDegrees,  // the three columns batch appends, in the table's language
  BatchHeaderDms,
  BatchHeaderError,
  // section ({1}, {2}: points, columns or distances as the message says).
  SectionTooFewPoints,
  SectionRepeatedPoint,
  SectionLineNotAPair,
  SectionMisplacedComma,
  SectionNegativeOffset,
  SectionNoCoordinates,
  SectionAxisOrder,
  SectionBadAxisOrder,
  SectionSameFile,
  SectionPictureIsInput,
  SectionBeyondEnds,
  SectionBeyondOffset,
  SectionHeaderDistance,  // the columns section appends before batch's three
  SectionHeaderOffset,
  SectionHeaderAzimuth,
  SectionTitle,  // the picture's words
  SectionDistanceAxis,
  SectionElevationAxis,
  SectionAzimuthLabel,
  // Help texts.
  HelpProgram,
  HelpFooter,
  HelpHelp,
  HelpVersion,
  HelpCalc,
  HelpCalcAngles,
  HelpRatio,
  HelpScales,
  HelpStrike,
  HelpCalcFooter,
  HelpTrueDip,
  HelpTrueDipAngles,
  HelpTrueDipFooter,
  HelpBatch,
  HelpBatchFile,
  HelpBatchOutput,
  HelpBatchSection,
  HelpBatchStrike,
  HelpBatchColumn,
  HelpBatchDelimiter,
  HelpBatchEncoding,
  HelpBatchFooter,
  HelpSection,
  HelpSectionLine,
  HelpSectionMaxOffset,
  HelpSectionXy,
  HelpSectionSvg,
  HelpSectionDxf,
  HelpSectionFooter,
  // Labels and group headings of CLI11's help layout.
  LabelUsage,
  LabelOptions,
  LabelCommand,
  GroupPositionals,
  GroupOptions,
  GroupCommands,
};

// The message's text in the language, its {n} filled from args (unfilled ones left out).
std::string format(Language language, Message message,
                   std::initializer_list<std::string_view> args = {});

// What is wrong with a notation text, with its part quoted: "".5" would be skipped ...".
// text is the whole text the error's positions point into.
std::string describe(Language language, const angle::NotationError& error,
                     std::u16string_view text);

// A text as messages quote it: at most 60 characters, an ellipsis after a longer one;
// the characters rt::isHiddenCharacter names (controls, line and paragraph separators,
// spaces other than U+0020 and U+3000, invisible or direction-turning format characters)
// named by code point (⟨U+000A⟩), so a message stays one line and shows what the text
// holds. Bytes that are not UTF-8 show as
// U+FFFD.
std::string shown(std::string_view utf8);

// A file name as messages quote it: as shown does, but whole, and each byte that is not
// UTF-8 written as \xHH, so a name in another encoding (GBK on a USB stick) can still be
// told from its neighbours.
std::string shownPath(std::string_view path);

}  // namespace cli
