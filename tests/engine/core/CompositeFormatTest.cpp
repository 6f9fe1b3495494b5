#include "engine/core/CompositeFormat.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using namespace vb;

namespace {

struct FormatRow {
  std::string actual;
  const char* expected;
  bool warns = false;
};

} // namespace

TEST(CompositeFormat, Cases) {
  // Each row formats while a capture is open, so its warning (or the lack of one) is recorded with it.
  std::vector<FormatRow> rows;
  std::vector<bool> warned;
  const auto add = [&](std::string (*format)(), const char* expected, bool warns = false) {
    LogCapture cap;
    rows.push_back({format(), expected, warns});
    warned.push_back(cap.Contains("kept malformed or unmatched"));
  };
  add([] { return Format("{0:D1}:{1:D2}", 3, 5); }, "3:05");
  add([] { return Format("{0:D3}|{0:d}|{1:D4}", -7, 12345); }, "-007|-7|12345");
  add([] { return Format("{1} {0} {1}", "a", std::string("b")); }, "b a b");
  add([] { return Format("{{0}} {{{0}}}", 4); }, "{0} {4}");
  add([] { return Format("}}{{", 4); }, "}{");
  add([] { return Format("[{0,5}][{0,-5}][{1, 2}]", 42, "long"); }, "[   42][42   ][long]");
  add([] { return Format("[{0,4:F1}]", 2.25); }, "[ 2.3]");
  add([] { return Format("[{0,3}]", "né"); }, "[ né]");
  add([] { return Format("{0} {1} {2} {3} {4}", 1.5, 2.0, 0.1f, -0.0, 1e-5); }, "1.5 2 0.1 0 1E-05");
  add([] { return Format("{0} {1} {2}", 1e15, 123456789012345.0, 1.0f / 3.0f); }, "1E+15 123456789012345 0.33333334");
  add([] { return Format("{0} {1}", 1e7f, 1234567.0f); }, "1E+07 1234567");
  add([] { return Format("{0:F} {0:F0} {1:F3} {2:F1}", 2.5, 0.125, -0.04); }, "2.50 3 0.125 0.0");
  add([] { return Format("{0:F2} {1:F1}", 0.125, 7); }, "0.13 7.0");
  add([] { return Format("{0:N} {1:N0} {2:N1}", 1234567.891, -1000, 999.96); }, "1,234,567.89 -1,000 1,000.0");
  add([] { return Format("{0:X} {0:x4} {1:X} {2:X}", 255, -1, int64_t(-1)); }, "FF 00ff FFFFFFFF FFFFFFFFFFFFFFFF");
  add([] { return Format("{0:P} {1:P0} {2:P0} {3:P1}", 0.125, 1, 0.125, 0.015625f); }, "12.50% 100% 13% 1.6%");
  add([] { return Format("{0} {1} {2}", true, false, LLONG_MIN); }, "True False -9223372036854775808");
  add([] { return Format("{0:D2} {1:F2}", "text", true); }, "text True");
  add([] { return Format("{0} and {1}", 1); }, "1 and {1}", true);
  add([] { return Format("{0:D2}", 1.5); }, "{0:D2}", true);
  add([] { return Format("{0:Q} {1}", 1, 2); }, "{0:Q} 2", true);
  add([] { return Format("{a} {0}", 1); }, "{a} 1", true);
  add([] { return Format("{0 {0}", 1); }, "{0 1", true);
  add([] { return Format("x { y", 1); }, "x { y", true);
  add([] { return Format("lone } brace", 1); }, "lone } brace", true);
  add([] { return Format("tail {0", 1); }, "tail {0", true);
  add([] { return Format("{0,} {0:D2x}", 1); }, "{0,} {0:D2x}", true);
  add([] { return Format("no items"); }, "no items");
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].actual, rows[i].expected);
    EXPECT_EQ(warned[i], rows[i].warns) << rows[i].expected;
  }
}

TEST(CompositeFormat, WarnsOncePerCall) {
  LogCapture cap;
  EXPECT_EQ(Format("{5} {6} {x}", 1), "{5} {6} {x}");
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(cap.lines()[0].tag, "Format");
}
