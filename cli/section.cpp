#include "section.h"

#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "angle/map_coordinate.h"
#include "angle/section_line.h"
#include "attitude_cells.h"
#include "batch_columns.h"
#include "drawing/dxf_writer.h"
#include "drawing/svg_writer.h"
#include "runtime/convert.h"
#include "section_drawing.h"
#include "table/output_file.h"
#include "table/row_engine.h"
#include "table/table_error.h"
#include "table/table_writer.h"
#include "table_command.h"

namespace cli {
namespace {

// Wrong usage found before or after the run: one line, exit kUsage.
struct Usage {
  std::string message;
};

// ---- columns ----

enum class Axis { East, North, X, Y, Elevation, Station };
constexpr int kAxes = 6;

// Header names, compared after table::normalizeName.
const struct {
  Axis axis;
  std::string_view name;
} kCoordinateNames[] = {
    {Axis::East, "东坐标"},   {Axis::East, "东"},        {Axis::East, "e"},
    {Axis::East, "easting"},  {Axis::East, "east"},      {Axis::North, "北坐标"},
    {Axis::North, "北"},      {Axis::North, "n"},        {Axis::North, "northing"},
    {Axis::North, "north"},   {Axis::X, "x坐标"},        {Axis::X, "x"},
    {Axis::Y, "y坐标"},       {Axis::Y, "y"},            {Axis::Elevation, "高程"},
    {Axis::Elevation, "标高"}, {Axis::Elevation, "z"},   {Axis::Elevation, "elevation"},
    {Axis::Station, "点号"},  {Axis::Station, "编号"},   {Axis::Station, "station"},
    {Axis::Station, "id"},
};

// Where a station's coordinates are: the columns of its easting and northing (as the map
// reads them) and of the table's first and second coordinate (as --line is written).
struct CoordinateColumns {
  int east = -1, north = -1, elevation = -1, station = -1;
  bool eastFirst = true;  // the table writes the easting before the northing
};

CoordinateColumns findCoordinates(const table::Header& header, AxisOrder xy, const Session& session) {
  int found[kAxes] = {-1, -1, -1, -1, -1, -1};
  for (std::size_t i = 0; i < header.names.size(); ++i) {
    const std::string name = table::normalizeName(header.names[i]);
    for (const auto& known : kCoordinateNames) {
      int& column = found[static_cast<int>(known.axis)];
      if (name == known.name && column < 0) column = static_cast<int>(i);
    }
  }
  const auto at = [&](Axis axis) { return found[static_cast<int>(axis)]; };
  CoordinateColumns c;
  c.elevation = at(Axis::Elevation);
  c.station = at(Axis::Station);
  // Names that say which axis they are decide; bare X and Y need --xy, since a swap gives
  // plausible but wrong azimuths.
  if (at(Axis::East) >= 0 && at(Axis::North) >= 0) {
    c.east = at(Axis::East);
    c.north = at(Axis::North);
  } else if (at(Axis::X) >= 0 && at(Axis::Y) >= 0) {
    if (xy == AxisOrder::Unset)
      throw Usage{session.say(Message::SectionAxisOrder,
                              {shown(header.names[static_cast<std::size_t>(at(Axis::X))]),
                               shown(header.names[static_cast<std::size_t>(at(Axis::Y))])})};
    const bool xIsNorth = xy == AxisOrder::NorthEast;
    c.north = xIsNorth ? at(Axis::X) : at(Axis::Y);
    c.east = xIsNorth ? at(Axis::Y) : at(Axis::X);
    c.eastFirst = !xIsNorth;
    return c;
  } else {
    throw Usage{session.say(Message::SectionNoCoordinates, {headerList(header)})};
  }
  c.eastFirst = c.east < c.north;
  return c;
}

// ---- the line ----

Message coordinateProblem(angle::CoordinateFault fault) {
  switch (fault) {
    case angle::CoordinateFault::Empty: return Message::EmptyNumber;
    case angle::CoordinateFault::OutOfRange: return Message::OutOfRange;
    case angle::CoordinateFault::MisplacedComma: return Message::SectionMisplacedComma;
    case angle::CoordinateFault::NotAPair: return Message::SectionLineNotAPair;
    default: return Message::NotANumber;
  }
}

// The line's points as the map reads them, from --line written in the table's order.
std::vector<angle::MapPoint> readLine(const SectionOptions& options, bool eastFirst, const Session& session) {
  std::vector<angle::MapPoint> points;
  for (const std::string& text : options.line) {
    const angle::LinePointReading r = angle::readLinePoint(rt::fromUtf8(text));
    if (!r.ok())
      throw Usage{session.say(Message::ArgumentError, {session.say(Message::LinePoint), shown(text),
                                                        session.say(coordinateProblem(r.fault))})};
    points.push_back(eastFirst ? angle::MapPoint{r.first, r.second} : angle::MapPoint{r.second, r.first});
  }
  std::size_t culprit = 0;
  switch (angle::SectionLine::check(points, &culprit)) {
    case angle::SectionLine::Fault::None: break;
    case angle::SectionLine::Fault::TooFewPoints: throw Usage{session.say(Message::SectionTooFewPoints)};
    case angle::SectionLine::Fault::RepeatedPoint:
      throw Usage{session.say(Message::SectionRepeatedPoint, {std::to_string(culprit), std::to_string(culprit + 1)})};
    case angle::SectionLine::Fault::NotFinite:
      throw Usage{session.say(Message::ArgumentError, {session.say(Message::LinePoint), shown(options.line[culprit]),
                                                        session.say(Message::TooLargeToCompute)})};
  }
  return points;
}

// A number's display text, which is ASCII, as UTF-8.
std::string numberText(double value) {
  const rt::Text text = rt::displayText(value);
  return std::string(text.begin(), text.end());
}

// ---- rows ----

class Section : public TableRows {
 public:
  Section(const SectionOptions& options, Session& session) : TableRows(session), options_(options) {}

  std::vector<std::string> start(const table::Header& header) override {
    header_ = header;
    language_ = tableLanguage(header_);
    coordinates_ = findCoordinates(header_, options_.xy, session_);
    line_.emplace(readLine(options_, coordinates_.eastFirst, session_));
    // What every row would otherwise format again: the segments' azimuths and the notes.
    // The apparent dip is computed in the direction the azimuth cell shows, so that calc
    // given that cell's text gives the same digits.
    for (std::size_t i = 0; i < line_->segments(); ++i) {
      azimuths_.push_back(numberText(line_->azimuth(i)));
      azimuthValues_.push_back(rt::textToDouble(rt::displayText(line_->azimuth(i))));
    }
    beyondEnds_ = format(language_, Message::SectionBeyondEnds);
    if (options_.maxOffset) {
      const std::string note = format(language_, Message::SectionBeyondOffset, {"\x01", numberText(*options_.maxOffset)});
      const std::size_t at = note.find('\x01');
      beyondOffset_[0] = note.substr(0, at);
      beyondOffset_[1] = note.substr(at + 1);
    }
    try {
      attitude_.emplace(options_.table, findColumns(header_, options_.table, session_, false), header_);
    } catch (const ColumnError& error) {
      throw Usage{error.message};
    }
    return {format(language_, Message::SectionHeaderDistance), format(language_, Message::SectionHeaderOffset),
            format(language_, Message::SectionHeaderAzimuth), format(language_, Message::BatchHeaderDegrees),
            format(language_, Message::BatchHeaderDms), format(language_, Message::BatchHeaderError)};
  }

  bool compute(table::Row& row, std::vector<std::string>& cells, std::string& problem) override {
    RowError error;
    angle::MapPoint place;
    double elevation = NAN;
    if (!coordinate(row, coordinates_.east, &place.east, &error) ||
        !coordinate(row, coordinates_.north, &place.north, &error) ||
        (coordinates_.elevation >= 0 && !coordinate(row, coordinates_.elevation, &elevation, &error)))
      return failed(row, error, cells, problem);
    const angle::Projection p = line_->project(place);
    if (!std::isfinite(p.distance) || !std::isfinite(p.offset)) {
      AttitudeCells::fail(&error, coordinates_.east, Message::TooLargeToCompute);
      return failed(row, error, cells, problem);
    }
    cells[0] = numberText(p.distance);
    cells[1] = numberText(p.offset);
    cells[2] = azimuths_[p.segment];

    double A = 0, B = 0;
    angle::CalculationResult result;
    if (!attitude_->read(row, &A, &B, &error) || !attitude_->calculate(A, B, azimuthValues_[p.segment], -1, &result, &error))
      return failed(row, error, cells, problem);
    cells[3] = rt::toUtf8(result.degrees);
    cells[4] = rt::toUtf8(result.dms);

    if (p.beyondEnds) {
      cells[5] = beyondEnds_;
    } else if (options_.maxOffset && std::fabs(p.offset) > *options_.maxOffset) {
      const std::string_view distance = std::string_view(cells[1]).substr(cells[1].starts_with('-') ? 1 : 0);
      cells[5].append(beyondOffset_[0]).append(distance).append(beyondOffset_[1]);
    } else if (drawing_) {
      SectionStation station;
      station.distance = p.distance;
      station.elevation = elevation;
      station.apparentDip = rt::textToDouble(result.degrees);
      if (coordinates_.station >= 0)
        station.name = std::string(table::trimBlanks(row.cell(static_cast<std::size_t>(coordinates_.station))));
      station.attitude = attitude_->written(row);
      stations_.push_back(std::move(station));
    }
    return true;
  }

  // Keeps the stations to draw (only when a picture is wanted: a million rows need not be held).
  void keepStations() { drawing_ = true; }

  drawing::Drawing picture() const {
    SectionWords words;
    std::string points;
    for (const std::string& point : options_.line) points += (points.empty() ? "" : " – ") + point;
    words.title = format(language_, Message::SectionTitle, {points, numberText(options_.table.ratio)});
    words.distance = format(language_, Message::SectionDistanceAxis);
    words.elevation = format(language_, Message::SectionElevationAxis);
    words.azimuth = format(language_, Message::SectionAzimuthLabel);
    return sectionDrawing(*line_, options_.table.ratio, stations_, words);
  }

 private:
  bool coordinate(table::Row& row, int column, double* value, RowError* error) {
    attitude_->cellText(row, column);
    const angle::CoordinateReading r = angle::readCoordinate(attitude_->text());
    if (!r.ok())
      return AttitudeCells::fail(error, column,
                                 r.fault == angle::CoordinateFault::Empty ? Message::BatchEmptyCell
                                                                          : coordinateProblem(r.fault));
    *value = r.value;
    return true;
  }

  bool failed(table::Row& row, const RowError& error, std::vector<std::string>& cells, std::string& problem) {
    cells[5] = attitude_->describe(row, error, language_);
    problem = attitude_->describe(row, error, session_.language());
    return false;
  }

  const SectionOptions& options_;
  table::Header header_;
  CoordinateColumns coordinates_;
  std::optional<angle::SectionLine> line_;
  std::optional<AttitudeCells> attitude_;
  std::vector<std::string> azimuths_;  // each segment's, as its cells show it
  std::vector<double> azimuthValues_;  // and as those texts read back
  std::string beyondEnds_, beyondOffset_[2];  // the notes, the latter around the distance
  bool drawing_ = false;
  std::vector<SectionStation> stations_;
};

// ---- files ----

// The input's identity, so that no picture replaces it; nothing known when it cannot be
// told (the run then says why).
table::platform::FileFacts inputFacts(const std::string& input) {
  table::platform::FileFacts facts;
  if (input.empty() || input == "-") table::platform::factsOf(0, &facts);
  else table::platform::factsOf(input, &facts);
  return facts;
}

// Whether two output paths name one file under different spellings ("out.svg" and
// "./out.svg", a link to it): the second one written would replace the first.
bool sameOutput(const std::string& a, const std::string& b) {
  if (a == b) return true;
  table::platform::FileFacts first, second;
  if (table::platform::factsOf(a, &first) && table::platform::factsOf(b, &second))
    return table::platform::sameFile(first, second);
  try {
    const auto resolved = [](const std::string& path, std::error_code& error) {
      const std::filesystem::path given(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
      const std::filesystem::path absolute = std::filesystem::absolute(given, error);
      return error ? given : std::filesystem::weakly_canonical(absolute, error);
    };
    std::error_code e1, e2;
    const std::filesystem::path p1 = resolved(a, e1), p2 = resolved(b, e2);
    return !e1 && !e2 && p1 == p2;
  } catch (const std::exception&) {
    return false;  // a name the system cannot spell out is told by the writing
  }
}

// Writes one picture atomically: under a temporary name, put in place once whole.
template <typename Write>
void writePicture(const std::string& path, const table::platform::FileFacts& input, Write write) {
  table::OutputFile file(path, input);
  try {
    table::TableWriter writer(file.fd(), ',');
    drawing::Output out([&](std::string_view bytes) { writer.write(bytes); });
    write(out);
    writer.flush();
  } catch (const std::system_error& error) {
    throw table::TableError{table::TableError::Kind::CannotWrite, path, error.code().value()};
  }
  file.commit();
}

}  // namespace

int runSection(const SectionOptions& options, Session& session) {
  const std::string prefix = session.say(Message::CommandPrefix, {"section"});
  try {
    // The line is checked before the table is opened: its errors need no table.
    if (options.line.size() < 2) throw Usage{session.say(Message::SectionTooFewPoints)};
    readLine(options, true, session);
    const std::pair<const std::string*, const char*> outputs[] = {
        {&options.table.output, "-o"}, {&options.svg, "--svg"}, {&options.dxf, "--dxf"}};
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t k = i + 1; k < 3; ++k)
        if (!outputs[i].first->empty() && !outputs[k].first->empty() && sameOutput(*outputs[i].first, *outputs[k].first))
          throw Usage{session.say(Message::SectionSameFile, {outputs[i].second, outputs[k].second})};
    // A picture that cannot be written is told before the table is: each is tried once.
    const table::platform::FileFacts input = inputFacts(options.table.input);
    for (std::size_t i = 1; i < 3; ++i) {
      if (outputs[i].first->empty()) continue;
      try {
        table::OutputFile(*outputs[i].first, input);
      } catch (const table::TableError& error) {
        if (error.kind != table::TableError::Kind::OutputIsInput) throw;
        throw Usage{session.say(Message::SectionPictureIsInput, {outputs[i].second, session.fileName(error.path, true)})};
      }
    }

    Section section(options, session);
    if (!options.svg.empty() || !options.dxf.empty()) section.keepStations();
    const table::TableFiles files{options.table.input, options.table.output, options.table.delimiter,
                                  options.table.encoding};
    const table::RunSummary summary = table::runRows(files, section, session.err());
    if (!options.svg.empty() || !options.dxf.empty()) {
      const drawing::Drawing picture = section.picture();
      if (!options.svg.empty())
        writePicture(options.svg, input, [&](drawing::Output& out) { drawing::writeSvg(picture, out); });
      if (!options.dxf.empty())
        writePicture(options.dxf, input, [&](drawing::Output& out) { drawing::writeDxf(picture, out); });
    }
    return summary.failed == 0 ? kOk : kCannotCompute;
  } catch (const Usage& usage) {
    return session.fail(kUsage, prefix + usage.message);
  } catch (const table::TableError& error) {
    return session.fail(kUsage, prefix + tableErrorText(error, session));
  }
}

}  // namespace cli
