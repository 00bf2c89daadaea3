/*
 * Checks the text format of forms and the files that hold it. The first tests run ParseForm and
 * WriteForm on strings in memory, with kCanonical as the yardstick: parsing and writing it must
 * give the same bytes, and looser input must settle on them. The FormSave tests take SaveFormFile
 * and LoadFormFile through a temporary folder and look at contents, permissions and the folder
 * listing. A failed call must leave its output or the old file as it was. The last test applies
 * the round trip to the example forms in the source tree.
 */
#include "FormFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel::host {
namespace {

// Trailing blanks, line feeds, quotes, backslashes, non-ASCII text, control
// bytes and keys that differ only in case: all must come back byte for byte.
const std::string kCanonical =
    "KelGridForm 1\n"
    "Caption = \"W-2 \\\"Wages\\\"  \"\n"
    "ClientWidth = 640\n"
    "ClientHeight = 360\n"
    "Begin KELGRID.KelGridCtrl.1 Grid1\n"
    "  Left = 8\n"
    "  Top = -4\n"
    "  Width = 624\n"
    "  Height = 344\n"
    "  ColZeroIsFixed = True\n"
    "  NumRows = 6\n"
    "  Column1Desc = \"Employer\\nName\"\n"
    "  column1desc = \"other key\"\n"
    "  Column3DropListItem1 = \"Spouse  \"\n"
    "  Path = \"C:\\\\forms\\\\w2\\t\\u0001\\u007f caf\xc3\xa9\"\n"
    "  Empty = \"\"\n"
    "  Flag = False\n"
    "End\n"
    "Begin Test.Other _second2\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 0\n"
    "  Height = 0\n"
    "End\n";

// Looks at the parsed fields before writing, because a mistake made alike in reading and writing
// would cancel out in the text comparison.
TEST(FormFile, RoundTripIsByteIdentical) {
  Form form;
  std::string error;
  ASSERT_TRUE(ParseForm(kCanonical, "w2.kgf", &form, &error)) << error;

  EXPECT_EQ(form.caption, "W-2 \"Wages\"  ");
  EXPECT_EQ(form.clientWidth, 640);
  ASSERT_EQ(form.controls.size(), 2u);
  const FormControl& grid = form.controls[0];
  EXPECT_EQ(grid.progId, "KELGRID.KelGridCtrl.1");
  EXPECT_EQ(grid.name, "Grid1");
  EXPECT_EQ(grid.top, -4);
  EXPECT_EQ(grid.height, 344);
  // The block has twelve entries, but Left, Top, Width and Height go to members of the control,
  // which leaves eight properties in file order, so Column1Desc is index 2.
  ASSERT_EQ(grid.properties.size(), 8u);
  EXPECT_EQ(grid.properties[2].key, "Column1Desc");
  EXPECT_EQ(grid.properties[2].value, Literal::String("Employer\nName"));
  EXPECT_EQ(grid.properties[3].key, "column1desc");
  EXPECT_EQ(grid.properties[4].value, Literal::String("Spouse  "));
  // The space after \x7f ends the hex escape; without it C++ would take the letters of "caf" as
  // further digits.
  EXPECT_EQ(grid.properties[5].value.text, "C:\\forms\\w2\t\x01\x7f caf\xc3\xa9");
  EXPECT_EQ(grid.properties[7].value, Literal::Boolean(false));
  // Names match by exact case, and the result points into form.controls rather than at a copy.
  EXPECT_EQ(form.FindControl("_second2"), &form.controls[1]);
  EXPECT_EQ(form.FindControl("grid1"), nullptr);

  std::string text;
  ASSERT_TRUE(WriteForm(form, &text, &error)) << error;
  EXPECT_EQ(text, kCanonical);
}

TEST(FormFile, ReadsLooseLayoutAndWritesTheCanonicalOne) {
  const std::string loose =
      "KelGridForm   1\r\n"
      "\r\n"
      "ClientHeight=360\r\n"
      "   ClientWidth   =   640   \r\n"
      "Caption = \"W-2 \\\"Wages\\\"  \"\r\n"
      "Begin   KELGRID.KelGridCtrl.1   Grid1\n"
      "Height = 344\n"
      "\t\tColZeroIsFixed = true\n"
      "Width = 624\n"
      "Left=8\n"
      "Top=-4\n"
      "NumRows=6\n"
      "Column1Desc=\"Employer\\nName\"\n"
      "column1desc = \"other key\"\n"
      "Column3DropListItem1 = \"Spouse  \"\n"
      "Path = \"C:\\\\forms\\\\w2\\t\\u0001\\u007F caf\\u00e9\"\n"
      "Empty = \"\"\n"
      "Flag = FALSE\n"
      "End\n"
      "\n"
      "Begin Test.Other _second2\n  Left = 0\n  Top = 0\n  Width = 0\n  Height = 0\nEnd";
  Form form;
  std::string error, text;
  ASSERT_TRUE(ParseForm(loose, "loose.kgf", &form, &error)) << error;
  ASSERT_TRUE(WriteForm(form, &text, &error)) << error;
  EXPECT_EQ(text, kCanonical);
}

TEST(FormFile, DamagedFormsNameFileLineAndReason) {
  const std::string head = "KelGridForm 1\nClientWidth = 10\nClientHeight = 10\n";
  const std::string rect = "  Left = 0\n  Top = 0\n  Width = 5\n  Height = 5\n";
  struct Case {
    std::string text;
    int line;
    const char* reason;
  } cases[] = {
      {"", 0, "empty file"},
      {"KelGrid Form\n", 1, "starts with"},
      {"KelGridForm 2\n", 1, "version 2"},
      {"KelGridForm 1\nClientWidth = 10\n", 1, "no ClientHeight"},
      {"KelGridForm 1\nClientWidth = 0\n", 2, "positive integer"},
      // No window is larger than 32767 pixels a side.
      {"KelGridForm 1\nClientWidth = 100000\n", 2, "no larger than 32767"},
      {"KelGridForm 1\nClientHeight = 2147483647\n", 2, "no larger than 32767"},
      {"KelGridForm 1\nCaption = Hello\n", 2, "not a value"},
      {"KelGridForm 1\nCaption = \"open\n", 2, "no closing quote"},
      {"KelGridForm 1\nCaption = \"a\" \"b\"\n", 2, "after the value"},
      {"KelGridForm 1\nColour = 3\n", 2, "unknown form key"},
      {"KelGridForm 1\nCaption = 3\n", 2, "must be a string"},
      {head + "ClientWidth = 10\n", 4, "a second ClientWidth"},
      {head + "Begin X.Y\n", 4, "Begin PROGID NAME"},
      {head + "Begin X.Y 1abc\n", 4, "not a control name"},
      {head + "Begin X.Y A\n" + rect, 4, "has no End"},
      {head + "Begin X.Y A\n  Left = 0\n  Top = 0\n  Width = 5\nEnd\n", 4, "has no Height"},
      {head + "Begin X.Y A\n" + rect + "  Width = 5\nEnd\n", 9, "a second Width"},
      {head + "Begin X.Y A\n" + rect + "  K = 1\n  K = 2\nEnd\n", 10, "a second K"},
      {head + "Begin X.Y A\n  Left = \"0\"\n", 5, "must be an integer"},
      {head + "Begin X.Y A\n  Width = -1\n", 5, "must not be negative"},
      {head + "Begin X.Y A\n  Height = 32768\n", 5, "no larger than 32767"},
      {head + "Begin X.Y A\n" + rect + "  Text = \"x\\q\"\nEnd\n", 9, "unknown escape"},
      {head + "Begin X.Y A\n" + rect + "  NoEquals\nEnd\n", 9, "expected Key = value"},
      {head + "Begin X.Y A\n" + rect + "  Bad Key = 1\nEnd\n", 9, "is not a key"},
      {head + "Begin X.Y A\n" + rect + "Begin X.Y B\n", 9, "Begin inside"},
      {head + "Begin X.Y A\n" + rect + "End\nBegin X.Y A\n" + rect + "End\n", 15, "a second control named A"},
      {head + "Begin X.Y A\n" + rect + "End\nCaption = \"late\"\n", 10, "after the first control"},
      {head + "End\n", 4, "End without Begin"},
      {head + "Begin X.Y A\n" + rect + "  Begin=1\nEnd\n", 9, "Begin can not be a key"},
      {head + "Begin X.Y A\n" + rect + "  End= 1\nEnd\n", 9, "End can not be a key"},
  };
  for (const auto& c : cases) {
    Form form;
    // This marker is lost if a failed parse stores the part it had already read.
    form.caption = "untouched";
    std::string error;
    EXPECT_FALSE(ParseForm(c.text, "bad.kgf", &form, &error)) << c.text;
    const std::string where = "bad.kgf:" + std::to_string(c.line) + ": ";
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(where, 0), 0u) << "expected " << where << " got: " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected '" << c.reason << "' in: " << error;
    EXPECT_EQ(form.caption, "untouched");
  }
}

// Each form breaks one rule of the format: a property named like a fixed key or a block keyword, a
// key that is empty or contains '=', a repeated key or control name, or a control name with a
// space.
TEST(FormFile, WriteRefusesWhatCouldNotBeReadBack) {
  Form base;
  base.clientWidth = base.clientHeight = 10;
  base.controls.push_back({"X.Y", "A", 0, 0, 1, 1, {}});
  // base is captured by reference but copied inside, so each call starts from the same valid form.
  auto withKey = [&](const std::string& key) {
    Form f = base;
    f.controls[0].properties.push_back({key, Literal::Integer(1)});
    return f;
  };
  Form twoNames = base;
  twoNames.controls.push_back(base.controls[0]);
  Form badName = base;
  badName.controls[0].name = "has space";
  Form twoKeys = withKey("K");
  twoKeys.controls[0].properties.push_back({"K", Literal::Integer(2)});
  for (const Form& f :
       {withKey("Left"), withKey("a=b"), withKey(""), withKey("Begin"), withKey("End"), twoKeys, twoNames, badName}) {
    std::string text = "untouched", error;
    EXPECT_FALSE(WriteForm(f, &text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(text, "untouched");
  }
}

class FormSave : public ::testing::Test {
 protected:
  kel::test::TempDir dir;
};

TEST_F(FormSave, ReplacesTheFileAndKeepsItsPermissions) {
  dir.Write("w2.kgf", "old contents\n");
  // The save renames a new file over the old one, so the mode survives only if it is carried
  // across. 0640 differs from the common defaults 0644 and 0600, which would otherwise hide a
  // loss.
  ASSERT_EQ(chmod(dir.Path("w2.kgf").c_str(), 0640), 0);
  Form form;
  std::string error;
  ASSERT_TRUE(ParseForm(kCanonical, "x", &form, &error)) << error;
  ASSERT_TRUE(SaveFormFile(dir.Path("w2.kgf"), form, &error)) << error;
  EXPECT_EQ(dir.Read("w2.kgf"), kCanonical);
  struct stat st {};
  ASSERT_EQ(stat(dir.Path("w2.kgf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The exact listing also shows that no temporary was left beside the form.
  EXPECT_EQ(dir.Listing(), "w2.kgf\n");

  Form loaded;
  ASSERT_TRUE(LoadFormFile(dir.Path("w2.kgf"), &loaded, &error)) << error;
  EXPECT_EQ(loaded, form);
}

TEST_F(FormSave, FailedSaveLeavesTheOldFileAndNoTemporary) {
  dir.Write("w2.kgf", "old contents\n");
  Form unwritable;
  unwritable.clientWidth = unwritable.clientHeight = 10;
  // Top is a fixed key of the control, so it can't also be a property; the form itself makes this
  // save fail.
  unwritable.controls.push_back({"X.Y", "A", 0, 0, 1, 1, {{"Top", Literal::Integer(1)}}});
  std::string error;
  EXPECT_FALSE(SaveFormFile(dir.Path("w2.kgf"), unwritable, &error));
  EXPECT_NE(error.find(dir.Path("w2.kgf")), std::string::npos) << error;

  // The target is a folder: writing works, the rename does not.
  std::filesystem::create_directory(dir.Path("folder.kgf"));
  // Without that property the form is valid, so the failures that follow come from the target
  // path.
  Form fine = unwritable;
  fine.controls[0].properties.clear();
  EXPECT_FALSE(SaveFormFile(dir.Path("folder.kgf"), fine, &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;

  EXPECT_FALSE(SaveFormFile(dir.Path("missing/w2.kgf"), fine, &error));

  EXPECT_EQ(dir.Read("w2.kgf"), "old contents\n");
  EXPECT_EQ(dir.Listing(), "folder.kgf\nw2.kgf\n");
}

// A save killed before its rename leaves its temporary beside the form; the
// next save or load of that form clears it, but not the temporary of a save
// still under way (it holds a lock) nor the temporaries of other files.
TEST_F(FormSave, SaveAndLoadRemoveTemporariesOfKilledSaves) {
  Form form;
  std::string error;
  ASSERT_TRUE(ParseForm(kCanonical, "x", &form, &error)) << error;
  ASSERT_TRUE(SaveFormFile(dir.Path("w2.kgf"), form, &error)) << error;
  const auto leaveKilledSave = [&](const std::string& name) { dir.Write(name, "half a form"); };
  // Both operations do the same clearing, so each gets a fresh set of leftovers.
  for (const auto& op : {std::string("save"), std::string("load")}) {
    leaveKilledSave("w2.kgf.tmp.aB3dE9");
    // A temporary's name is the form's name, ".tmp." and six characters. "toolong" has seven, so
    // that file is not taken for one and must stay.
    leaveKilledSave("w2.kgf.tmp.000000");
    leaveKilledSave("other.kgf.tmp.aB3dE9");
    leaveKilledSave("w2.kgf.tmp.toolong");
    dir.Write("w2.kgf.tmp.live00", "being written");
    // flock locks belong to the open file description, not the process, so this lock also holds
    // against the save or load called from this same test. A read-only descriptor is enough to
    // take it.
    const int live = open(dir.Path("w2.kgf.tmp.live00").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    if (op == "save") {
      ASSERT_TRUE(SaveFormFile(dir.Path("w2.kgf"), form, &error)) << error;
    } else {
      Form loaded;
      ASSERT_TRUE(LoadFormFile(dir.Path("w2.kgf"), &loaded, &error)) << error;
    }
    close(live);
    // Of the five files left above, just the two unlocked ones matching w2.kgf are gone. The
    // remaining three are removed by hand so that the second round starts with w2.kgf alone.
    EXPECT_EQ(dir.Listing(), "other.kgf.tmp.aB3dE9\nw2.kgf\nw2.kgf.tmp.live00\nw2.kgf.tmp.toolong\n") << op;
    for (const char* name : {"other.kgf.tmp.aB3dE9", "w2.kgf.tmp.live00", "w2.kgf.tmp.toolong"})
      std::filesystem::remove(dir.Path(name));
  }
  EXPECT_EQ(dir.Read("w2.kgf"), kCanonical);
}

TEST_F(FormSave, LoadReportsMissingFile) {
  Form form;
  std::string error;
  EXPECT_FALSE(LoadFormFile(dir.Path("none.kgf"), &form, &error));
  EXPECT_NE(error.find("none.kgf: cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace kel::host

namespace kel::host {
namespace {

// The example forms a user opens first stay readable and in the layout the
// host writes.
TEST(ExampleForms, ReadAndWriteBackUnchanged) {
  // The comparison is with the raw bytes on disk, so an example edited by hand must keep the
  // writer's key order, indentation and escapes, or this fails even though it still loads.
  for (const char* name : {"w2.kgf", "dividends.kgf"}) {
    const std::string path = std::string(KELGRID_SOURCE_DIR) + "/examples/" + name;
    Form form;
    std::string error, bytes, text;
    ASSERT_TRUE(LoadFormFile(path, &form, &error)) << error;
    ASSERT_NE(form.FindControl("Grid1"), nullptr) << name;
    ASSERT_TRUE(kel::host::WriteForm(form, &text, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, bytes) << name;
  }
}

}  // namespace
}  // namespace kel::host
