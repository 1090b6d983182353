#include "angle/true_dip.h"

#include <cmath>

#include "angle/calculation.h"
#include "runtime/convert.h"
#include "support/float_flags.h"

namespace {

using angle::TrueDipInput;
using rt::ErrorKind;

class TrueDip : public CleanFloatFlags {};

TEST_F(TrueDip, finds_the_plane_from_two_apparent_dips) {
  const struct {
    double apparent1, azimuth1, apparent2, azimuth2;
    rt::Text dipDirection, dip, dipDirectionDms, dipDms;
  } cases[] = {
      // What calc prints for dip direction 120, dip 45 in sections toward 60 and 150.
      {26.565051177078, 60, 40.8933946491309, 150, u"120", u"45", u"120°0'0\"", u"45°0'0\""},
      // A negative apparent dip: the line rises toward its azimuth.
      {-26.5650511770779, 240, 40.8933946491309, 150, u"120", u"45", u"120°0'0\"", u"45°0'0\""},
      {30, 0, 30, 90, u"45", u"39.2315204835922", u"45°0'0\"", u"39°13'53\""},
      {-30, 0, -30, 90, u"225", u"39.2315204835922", u"225°0'0\"", u"39°13'53\""},
      {0, 30, 0, 100, u"0", u"0", u"0°0'0\"", u"0°0'0\""},  // horizontal
      // Vertical: toward [0, 180); the short pi shows in the last digits.
      {90, 30, 0, 100, u"9.99999999999991", u"90", u"10°0'0\"", u"90°0'0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.apparent1 << " " << c.azimuth1 << " " << c.apparent2 << " "
                                    << c.azimuth2);
    const angle::TrueDipResult plane = angle::trueDip(c.apparent1, c.azimuth1, c.apparent2, c.azimuth2);
    EXPECT_EQ(plane.dipDirection, c.dipDirection);
    EXPECT_EQ(plane.dip, c.dip);
    EXPECT_EQ(plane.dipDirectionDms, c.dipDirectionDms);
    EXPECT_EQ(plane.dipDms, c.dipDms);
    EXPECT_EQ(checkedFlags(), 0);
  }
}

// Any plane, seen along any two azimuths that are not parallel, comes back from the
// apparent dips the window's calculation gives for it.
TEST_F(TrueDip, inverts_the_apparent_dip_of_the_calculation) {
  for (double dipDirection = 0; dipDirection < 360; dipDirection += 37) {
    for (const double dip : {1.0, 20.0, 45.0, 70.0, 89.0}) {
      for (const double azimuth1 : {0.0, 95.0, 200.0}) {
        const double azimuth2 = azimuth1 + 65;
        SCOPED_TRACE(testing::Message() << dipDirection << "/" << dip << " along " << azimuth1);
        const auto apparent = [&](double azimuth) {
          return rt::textToDouble(angle::calculate(dipDirection, dip, azimuth, 1).degrees);
        };
        const angle::TrueDipResult plane =
            angle::trueDip(apparent(azimuth1), azimuth1, apparent(azimuth2), azimuth2);
        EXPECT_NEAR(rt::textToDouble(plane.dip), dip, 1e-9);
        const double turn = std::fabs(rt::textToDouble(plane.dipDirection) - dipDirection);
        EXPECT_NEAR(std::fmin(turn, 360 - turn), 0, 1e-8);
      }
    }
  }
}

TEST_F(TrueDip, keeps_the_dip_direction_below_a_whole_turn) {
  // The plane dips a hair west of north: its dip direction must not show as 360.
  const angle::TrueDipResult plane = angle::trueDip(45, 359.99999999999997, 0, 90);
  const double dipDirection = rt::textToDouble(plane.dipDirection);
  EXPECT_GE(dipDirection, 0.0);
  EXPECT_LT(dipDirection, 360.0);
}

TEST_F(TrueDip, finds_no_plane_for_lines_that_do_not_span_one) {
  const struct {
    double apparent1, azimuth1, apparent2, azimuth2;
  } cases[] = {
      {10, 30, 20, 30},           // parallel azimuths
      {10, 30, 20, 210},          // opposite azimuths
      {10, 30, -10, 210},         // one line, seen from both ends
      {10, -330, 20, 30},         // the same azimuth a turn apart
      {10, 30, 20, 30.0000000001},  // parallel to within the tolerance
      {90, 30, 90, 100},          // both lines vertical
      {-90, 30, 90, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.apparent1 << " " << c.azimuth1 << " " << c.apparent2 << " "
                                    << c.azimuth2);
    TrueDipInput culprit = TrueDipInput::Apparent1;
    EXPECT_RT_ERROR(angle::trueDip(c.apparent1, c.azimuth1, c.apparent2, c.azimuth2, &culprit),
                    ErrorKind::Undefined);
    EXPECT_EQ(culprit, TrueDipInput::None);
    rt::clearFloatFlags();
  }
}

TEST_F(TrueDip, blames_an_angle_too_large_for_radians) {
  const struct {
    double apparent1, azimuth1, apparent2, azimuth2;
    TrueDipInput culprit;
  } cases[] = {
      {1e308, 30, 10, 100, TrueDipInput::Apparent1},
      {10, -1e308, 10, 100, TrueDipInput::Azimuth1},
      {10, 30, 1e308, 100, TrueDipInput::Apparent2},
      {10, 30, 10, 1e308, TrueDipInput::Azimuth2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.culprit));
    TrueDipInput culprit = TrueDipInput::None;
    EXPECT_RT_ERROR(angle::trueDip(c.apparent1, c.azimuth1, c.apparent2, c.azimuth2, &culprit),
                    ErrorKind::Overflow);
    EXPECT_EQ(culprit, c.culprit);
    rt::clearFloatFlags();
  }
}

}  // namespace
