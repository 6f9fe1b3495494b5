#include "game/text/ProfanityFilter.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/services/FileLocations.h"
#include "game/text/UnicodeText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Common first names of the seven languages, spelt with their accents; some hold a short listed word
// by accident (Ramona, Demetrio, Joaquim, Mamadou, Nazım), which is why such entries were pruned from the list.
const std::pair<const char*, std::vector<const char*>> FIRST_NAMES[] = {
    {"English",
     {"James",   "Oliver",    "Harry",  "Jack",     "George",      "Noah",    "Charlie", "Jacob",  "Alfie",     "Freddie",
      "Thomas",  "William",   "Daniel", "Michael",  "Christopher", "Matthew", "Joshua",  "Andrew", "Ryan",      "Conner",
      "Conan",   "Hugh",      "Titus",  "Mitchell", "Sarah",       "Emily",   "Olivia",  "Amelia", "Isla",      "Ava",
      "Jessica", "Sophie",    "Grace",  "Lily",     "Chloe",       "Hannah",  "Ellie",   "Megan",  "Charlotte", "Scarlett",
      "Shelby",  "Cassandra", "Pippa",  "Mona",     "Montana",     "Harriet", "Zoë",     "Renée"}},
    {"German",
     {"Ben",    "Paul",   "Leon",       "Finn",    "Elias",  "Jonas",  "Luis",   "Noah",      "Felix",     "Lukas",  "Maximilian",
      "Jürgen", "Jörg",   "Björn",      "Günther", "Uwe",    "Dieter", "Klaus",  "Rüdiger",   "Sören",     "Götz",   "Emma",
      "Mia",    "Hannah", "Sophia",     "Lena",    "Marie",  "Lea",    "Käthe",  "Anneliese", "Brünhilde", "Gisela", "Ursula",
      "Heike",  "Dörte",  "Friederike", "Mareike", "Ramona", "Mona",   "Jördis", "Gülay"}},
    {"French",
     {"Gabriel", "Léo",     "Raphaël",  "Arthur", "Louis",    "Jules",  "Adam",   "Maël",   "Lucas",    "Hugo",    "Noé",
      "Gaël",    "Jérôme",  "François", "Cédric", "Stéphane", "Benoît", "Hervé",  "Loïc",   "Théo",     "Mamadou", "Pascal",
      "Jade",    "Louise",  "Emma",     "Alice",  "Chloé",    "Léa",    "Manon",  "Inès",   "Zoé",      "Camille", "Élodie",
      "Hélène",  "Mélanie", "Gaëlle",   "Océane", "Anaïs",    "Maëlle", "Noémie", "Cécile", "Bérénice", "Pénélope"}},
    {"Spanish", {"Hugo",    "Martín",  "Lucas",      "Mateo",    "Leo",         "Daniel",   "Alejandro", "Pablo",  "Manuel",
                 "Álvaro",  "Adrián",  "Iván",       "Sergio",   "José",        "Jesús",    "Ramón",     "Andrés", "Joaquín",
                 "Óscar",   "Rubén",   "Demetrio",   "Lucía",    "Sofía",       "Martina",  "María",     "Julia",  "Paula",
                 "Valeria", "Daniela", "Carmen",     "Inés",     "Begoña",      "Verónica", "Mónica",    "Ángela", "Nuria",
                 "Rocío",   "Pilar",   "Concepción", "Asunción", "Encarnación", "Ramona",   "Corina",    "Analía", "Itziar"}},
    {"Italian",
     {"Leonardo", "Francesco", "Alessandro", "Lorenzo",    "Mattia",    "Andrea",    "Gabriele", "Riccardo",  "Tommaso",
      "Edoardo",  "Niccolò",   "Nicolò",     "Giosuè",     "Salvatore", "Vincenzo",  "Giuseppe", "Antonio",   "Luca",
      "Marco",    "Davide",    "Demetrio",   "Fabrizio",   "Sofia",     "Giulia",    "Aurora",   "Alice",     "Ginevra",
      "Emma",     "Giorgia",   "Beatrice",   "Chiara",     "Martina",   "Noemi",     "Federica", "Raffaella", "Annunziata",
      "Assunta",  "Concetta",  "Rosalba",    "Immacolata", "Ilaria",    "Benedetta", "Corina",   "Ramona"}},
    {"Portuguese", {"João",      "Miguel",  "Arthur",  "Heitor",   "Théo",    "Davi",    "Gabriel",   "Bernardo", "Samuel",
                    "Lourenço",  "Tomás",   "Afonso",  "Duarte",   "Gonçalo", "Rodrigo", "Simão",     "Joaquim",  "Antônio",
                    "Sebastião", "Estêvão", "Fábio",   "Márcio",   "Cauã",    "Vitória", "Conceição", "Mariana",  "Beatriz",
                    "Inês",      "Leonor",  "Matilde", "Carolina", "Maria",   "Helena",  "Alice",     "Laura",    "Lívia",
                    "Cecília",   "Lúcia",   "Luíza",   "Ângela",   "Anália",  "Analise", "Xana",      "Açucena"}},
    {"Turkish",
     {"Yusuf",   "Eymen",  "Ömer",  "Mustafa", "Mehmet", "Ahmet",  "Emir",   "Hamza", "Çınar", "Aras",   "Göktuğ", "Doğukan",
      "İbrahim", "İsmail", "Şahin", "Ümit",    "Barış",  "Ilgaz",  "Oğuz",   "Kağan", "Orhan", "Nazım",  "Nazife", "Zeynep",
      "Elif",    "Defne",  "Asel",  "Ecrin",   "Eylül",  "Nehir",  "Azra",   "Ayşe",  "Fatma", "Gülşen", "Şükran", "Çiğdem",
      "Özlem",   "Sıla",   "İpek",  "Büşra",   "Gökçe",  "Dilara", "Meltem", "Merve", "Şeyma"}},
};

// The filter over the shipped word list, loaded the way the game loads it.
class ShippedWordList : public testing::Test {
protected:
  void SetUp() override {
    vb::FileLocations::SetDataDir(VB_CONTENT_DATA_DIR);
    _filter = &vb::Entity::Create("Filter").AddComponent<ProfanityFilter>();
    _world.RunFrame(0.02);
  }
  void TearDown() override { vb::FileLocations::SetDataDir(""); }

  vb::World _world;
  ProfanityFilter* _filter = nullptr;
};

TEST_F(ShippedWordList, PassesCommonFirstNamesOfEveryLanguage) {
  ASSERT_GT(_filter->badWords().size(), 900u);
  for (const auto& [language, names] : FIRST_NAMES) {
    EXPECT_GE(names.size(), 30u) << language;
    for (const std::string name : names)
      for (const std::string& typed : {name, UnicodeText::ToUpper(name)})
        EXPECT_EQ(_filter->containBadWord(typed), std::nullopt) << language << ": " << typed;
  }
}

TEST_F(ShippedWordList, EveryEntryIsALowerCaseWordThatCanMatch) {
  for (const std::string& word : _filter->badWords()) {
    EXPECT_GE(word.size(), 4u) << word;
    EXPECT_EQ(UnicodeText::LowerLettersOnly(word), word) << word;
    EXPECT_NE(_filter->containBadWord("Xx " + UnicodeText::ToUpper(word) + " 99"), std::nullopt) << word; // typed in capitals
  }
}

TEST(WordListAttribution, SitsBesideTheList) {
  std::ifstream file(std::string(VB_CONTENT_DATA_DIR) + "/badWords.LICENSE.txt");
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("CC BY 4.0"), std::string::npos);
  EXPECT_NE(text.find("naughty-words 1.2.0"), std::string::npos);
}

} // namespace
