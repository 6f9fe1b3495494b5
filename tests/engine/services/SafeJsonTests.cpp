#include "engine/services/SafeJson.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(SafeJsonTest, ChecksSizeAndDepthBeforeParsing) {
  struct Row {
    const char* name;
    std::string text;
    JsonLimits limits;
    const char* error; ///< a part of the error; empty: parses
  };
  const Row rows[] = {
      {"brackets inside strings do not nest", R"({"a":"[[[[[[{{{{"})", {.maxDepth = 1}, ""},
      {"an escaped quote does not end a string", R"({"a":"\"[[[[\\"})", {.maxDepth = 1}, ""},
      {"depth at the limit", Nested(4), {.maxDepth = 4}, ""},
      {"one deeper than the limit", Nested(5), {.maxDepth = 4}, "nests deeper than 4 levels"},
      {"very deep nesting", std::string(200000, '['), {}, "nests deeper than 64 levels"},
      {"too large", "[" + std::string(100, ' ') + "]", {.maxBytes = 64}, "exceeds the limit of 64"},
      {"malformed", R"({"a": 1,})", {}, "parse error"},
      {"empty", "", {}, "parse error"},
      {"byte-order mark", "\xEF\xBB\xBF{\"a\":1}", {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    const std::optional<nlohmann::json> parsed = SafeJson::Parse(row.text, error, row.limits);
    if (*row.error) {
      EXPECT_FALSE(parsed.has_value());
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
    } else {
      EXPECT_TRUE(parsed.has_value()) << error;
    }
  }
}

TEST(SafeJsonTest, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  const nlohmann::json document = {{"name", std::string("bad \xC3 byte")}};
  EXPECT_EQ(SafeJson::Dump(document), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

} // namespace
} // namespace vb
