#include "game/text/LocalizationData.h"

#include <gtest/gtest.h>

namespace {

using Tovi::LocalizationData;

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct ParseRow {
  const char* what;
  std::string text;
  std::optional<size_t> items; // none: refused
};

TEST(LocalizationData, ParsesLanguageDocuments) {
  const ParseRow rows[] = {
      {"plain", R"({"items":[{"key":"READY","value":"PRÊT"},{"key":"GO","value":"PARTEZ !"}]})", 2},
      {"blank lines around",
       "\n\n  \t"
       R"({"items":[{"key":"A","value":"b"}]})"
       "\r\n\n",
       1},
      {"empty list", R"({"items":[]})", 0},
      {"extra members are ignored", R"({"version":3,"items":[{"key":"A","value":"b","note":"x"}]})", 1},
      {"not JSON", "items: READY", std::nullopt},
      {"cut short", R"({"items":[{"key":"A","value":"b"})", std::nullopt},
      {"no items", R"({"entries":[]})", std::nullopt},
      {"items not a list", R"({"items":{"key":"A","value":"b"}})", std::nullopt},
      {"an array root", R"([{"key":"A","value":"b"}])", std::nullopt},
      {"value missing", R"({"items":[{"key":"A"}]})", std::nullopt},
      {"value not text", R"({"items":[{"key":"A","value":5}]})", std::nullopt},
      {"deep nesting", R"({"items":[{"key":"A","value":)" + Nested(100000) + "}]}", std::nullopt},
      {"broken UTF-8", "{\"items\":[{\"key\":\"A\",\"value\":\"\xC3(\"}]}", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const ParseRow& row : rows) {
    std::string error;
    const std::optional<LocalizationData> data = LocalizationData::Parse(row.text, error);
    ASSERT_EQ(data.has_value(), row.items.has_value()) << row.what << ": " << error;
    if (data) {
      EXPECT_EQ(data->items.size(), *row.items) << row.what;
    } else {
      EXPECT_FALSE(error.empty()) << row.what;
    }
  }
}

TEST(LocalizationData, KeepsKeysAndTextsExactlyInFileOrder) {
  std::string error;
  const auto data = LocalizationData::Parse(R"({"items":[{"key":"FREE\nGIFT!","value":"CADEAU\nGRATUIT\u00a0!"},)"
                                            R"({"key":"Daliy gift is still locked.","value":"<size=10>{0}</size>"}]})",
                                            error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->items.size(), 2u);
  EXPECT_EQ(data->items[0].key, "FREE\nGIFT!");
  EXPECT_EQ(data->items[0].value, "CADEAU\nGRATUIT\u00a0!");
  EXPECT_EQ(data->items[1].key, "Daliy gift is still locked.");
  EXPECT_EQ(data->items[1].value, "<size=10>{0}</size>");
}

} // namespace
