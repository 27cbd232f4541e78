/*
 * Exercises a store that loads named JSON assets, keeps one object per name and writes edits back.
 * A small word-list type supplies the parsing and writing, and counts its parses so a test can
 * tell a cached object from a fresh read. Tests write files into a temporary folder, go through
 * the static Assets calls, then check the returned object, the bytes on disk and the captured
 * error lines. Assets holds its state statically, so the fixture resets it around each test, and a
 * reset within a test plays the part of a new run.
 */
#include "engine/storage/assets.h"

#include "engine/core/log.h"
#include "tests/engine/storage_test_folder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using engine::Assets;
using engine::LogCapture;
using storage_test::ReadAll;
using storage_test::TempFolder;
using storage_test::WriteAll;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

// A small asset: a list of words, and how often it was parsed.
struct Words {
    std::vector<std::string> list;
    // Shared by the whole program, so SetUp zeroes it; otherwise the parses of earlier tests would
    // be counted too.
    inline static int parses = 0;

    static Words FromJsonText(std::string_view text, const std::string& fileName) {
        ++parses;
        auto document = nlohmann::json::parse(text, nullptr, false);
        // With exceptions turned off, parse returns a discarded value for malformed text, which is
        // not an object. So "{" and the well-formed {"word": "one"} both end in this same throw.
        if (!document.is_object() || !document.contains("words"))
            throw std::runtime_error(fileName + ": no \"words\" list at the top level");
        return Words{document["words"].get<std::vector<std::string>>()};
    }
    // dump() without an indent writes no spaces: {"words":["edited"]}. The fixtures are written
    // with a space after the colon, so comparing bytes also shows whether a file was saved or left
    // as it was.
    std::string ToJsonText() const { return nlohmann::json{{"words", list}}.dump(); }
};

// A second asset type, there to ask for a name already loaded as Words.
struct Other {
    static Other FromJsonText(std::string_view, const std::string&) { return {}; }
    std::string ToJsonText() const { return "{}"; }
};

class AssetsTest : public testing::Test {
protected:
    void SetUp() override {
        Assets::Reset();
        Assets::SetFolder(folder.path());
        Words::parses = 0;
    }
    // Runs before the members are destroyed, so Assets is reset while the folder object still
    // exists.
    void TearDown() override { Assets::Reset(); }

    TempFolder folder;
    LogCapture log;
};

TEST_F(AssetsTest, AnAssetIsReadOnceAndHandedOutAsTheSameObject) {
    WriteAll(folder / "Words.json", R"({"words": ["one", "two"]})");
    Words& first = Assets::Load<Words>("Words");
    EXPECT_EQ(first.list, (std::vector<std::string>{"one", "two"}));

    first.list.push_back("three");
    // The file now disagrees with memory: a second read would give 0 words, while the kept object
    // has its two plus the one pushed, 3.
    WriteAll(folder / "Words.json", R"({"words": []})");
    Words& again = Assets::Load<Words>("Words");
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.list.size(), 3u);
    EXPECT_EQ(Words::parses, 1);
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

TEST_F(AssetsTest, SavedEditsAreWhatTheNextRunLoads) {
    WriteAll(folder / "Words.json", R"({"words": ["one"]})");
    Assets::Load<Words>("Words").list = {"edited"};
    EXPECT_TRUE(Assets::Save<Words>("Words"));
    EXPECT_EQ(ReadAll(folder / "Words.json"), R"({"words":["edited"]})");

    // Without the reset, Load would hand back the edited object from memory and the saved file
    // would go unread.
    Assets::Reset();
    Assets::SetFolder(folder.path());
    EXPECT_EQ(Assets::Load<Words>("Words").list, std::vector<std::string>{"edited"});
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

TEST_F(AssetsTest, ASaveFolderTakesTheSavesAndItsCopyIsReadInPlaceOfTheShippedFile) {
    TempFolder saves;
    WriteAll(folder / "Words.json", R"({"words": ["shipped"]})");
    Assets::SetSaveFolder(saves.path());
    EXPECT_EQ(Assets::Load<Words>("Words").list, std::vector<std::string>{"shipped"})
        << "no copy yet";
    // PathOf names the file a load would read: the shipped one while the save folder has no copy,
    // and the copy once a save has made one.
    EXPECT_EQ(Assets::PathOf("Words"), folder / "Words.json");

    Assets::Load<Words>("Words").list = {"designed"};
    EXPECT_TRUE(Assets::Save<Words>("Words"));
    EXPECT_EQ(ReadAll(folder / "Words.json"), R"({"words": ["shipped"]})") << "never touched";
    EXPECT_EQ(ReadAll(saves / "Words.json"), R"({"words":["designed"]})");

    Assets::Reset();
    Assets::SetFolder(folder.path());
    Assets::SetSaveFolder(saves.path());
    EXPECT_EQ(Assets::PathOf("Words"), saves / "Words.json");
    EXPECT_EQ(Assets::Load<Words>("Words").list, std::vector<std::string>{"designed"});

    // A damaged copy is the one named, and kept.
    WriteAll(saves / "Words.json", "{");
    // Forgets the "designed" object, so the next load has to meet the damaged copy. It gives
    // defaults rather than falling back to the shipped words.
    Assets::Reset();
    Assets::SetFolder(folder.path());
    Assets::SetSaveFolder(saves.path());
    EXPECT_THAT(Assets::Load<Words>("Words").list, IsEmpty());
    EXPECT_TRUE(Assets::IsDamaged("Words"));
    EXPECT_FALSE(Assets::Save<Words>("Words"));
    EXPECT_EQ(ReadAll(saves / "Words.json"), "{");
}

TEST_F(AssetsTest, AMissingFileGivesDefaultsThatMayBeSaved) {
    Words& words = Assets::Load<Words>("Words");
    EXPECT_THAT(words.list, IsEmpty());
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(log.ErrorLines()[0], "Assets: " + (folder / "Words.json").string() +
                                       " is missing; using the defaults of \"Words\"");
    // A missing file is reported but not counted as damaged: there is no content to lose, so the
    // save below is allowed.
    EXPECT_FALSE(Assets::IsDamaged("Words"));
    EXPECT_EQ(Assets::DamageReason("Words"), "");

    words.list = {"new"};
    EXPECT_TRUE(Assets::Save<Words>("Words"));
    EXPECT_EQ(ReadAll(folder / "Words.json"), R"({"words":["new"]})");
}

TEST_F(AssetsTest, ADamagedFileIsNeverOverwritten) {
    const fs::path file = folder / "Words.json";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> untouched;
        std::string reason;
        std::string damage; // what DamageReason says, after the file's name
    };
    const std::vector<Case> cases = {
        {"does not parse", [&] { WriteAll(file, R"({"word": "one"})"); },
         [&] { return ReadAll(file) == R"({"word": "one"})"; },
         ": no \"words\" list at the top level; using the defaults of \"Words\", and the file "
         "will not be overwritten",
         ": no \"words\" list at the top level"},
        {"cannot be read", [&] { fs::create_directory(file); },
         [&] { return fs::is_directory(file) && fs::is_empty(file); },
         " cannot be read (Is a directory); using the defaults of \"Words\", and the file will "
         "not be overwritten",
         ": cannot be read (Is a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand because the cases share one test: the object loaded by the previous case
        // must be forgotten, or Load would return it without looking at the new file.
        SetUp();
        log.Clear();
        // The first case leaves a regular file at the path where the second needs to create a
        // directory.
        fs::remove_all(file);
        c.make();

        Words& words = Assets::Load<Words>("Words");
        EXPECT_THAT(words.list, IsEmpty());
        EXPECT_TRUE(Assets::IsDamaged("Words"));
        EXPECT_EQ(Assets::DamageReason("Words"), file.string() + c.damage);
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_EQ(log.ErrorLines()[0], "Assets: " + file.string() + c.reason);

        words.list = {"would destroy the file"};
        EXPECT_FALSE(Assets::Save<Words>("Words"));
        EXPECT_FALSE(Assets::Save<Words>("Words"));
        EXPECT_TRUE(c.untouched());
        // One line from the load and one from each of the two refused saves, so a refusal is
        // reported every time.
        ASSERT_EQ(log.ErrorLines().size(), 3u);
        EXPECT_EQ(log.ErrorLines()[1], "Assets: not saving \"Words\": " + file.string() +
                                           " could not be read when it was loaded, and saving "
                                           "would replace what is still in it");
        EXPECT_EQ(&Assets::Load<Words>("Words"), &words) << "still one object";
    }
}

TEST_F(AssetsTest, AFailedWriteIsReported) {
    storage_test::UnwritableFolder unwritable(folder.path());
    Assets::SetFolder(unwritable.path());
    Assets::Load<Words>("Words");
    // Drops anything the load logged, so the single line counted below comes from the save.
    log.Clear();
    EXPECT_FALSE(Assets::Save<Words>("Words"));
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_THAT(log.ErrorLines()[0],
                HasSubstr("Assets: cannot save " + (unwritable.path() / "Words.json").string() +
                          " (cannot create a temporary file"));
}

TEST_F(AssetsTest, MisusesArePreconditionFailures) {
    // Nothing has been loaded under the name yet, so there is no object to save.
    EXPECT_THROW(Assets::Save<Words>("Words"), engine::InvalidOperationError);
    WriteAll(folder / "Words.json", R"({"words": []})");
    Assets::Load<Words>("Words");
    // The name is now bound to a Words object; asking for it as another type throws instead of
    // returning a wrongly typed reference.
    EXPECT_THROW(Assets::Load<Other>("Words"), engine::InvalidCastError);
    EXPECT_THROW(Assets::Save<Other>("Words"), engine::InvalidCastError);
}

} // namespace
