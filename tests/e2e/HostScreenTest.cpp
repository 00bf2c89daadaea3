// kelgrid-host on a real screen: the W-2 example form shown on a private X
// server, filled in by a person's mouse and keys (xdotool), read back by the
// host's own script. The script reports row 1 over and over, so each step
// waits until the value it should produce appears instead of for a fixed time.
// Beside that: the windows' stacking as the X server keeps it (xwininfo), the
// dialogs' places, and what the idle host has loaded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/XServer.h"
#include "host/TempDir.h"

namespace kel::e2e {
namespace {

// The cells of row 1 that the test fills in, in the order the script prints them.
constexpr int kEmployer = 1, kWages = 2, kTaxpayerSpouse = 3, kStatutory = 5;
constexpr int kReportedCols[] = {kEmployer, kWages, kTaxpayerSpouse, kStatutory};
constexpr int kReportedCount = std::size(kReportedCols);
using Row = std::vector<std::string>;  // JSON lines, one per reported column
// A window's place on the screen.
struct Placement {
  int x = 0, y = 0, cx = 0, cy = 0;
};

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Polls `done` every 20 ms until it holds or timeoutMs has passed.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  for (const long deadline = NowMs() + timeoutMs;;) {
    if (done()) return true;
    if (NowMs() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where the form puts its grid and how wide its columns are, read from the
// form file itself so that the clicks follow the form.
struct GridGeometry {
  int left = 0, top = 0, headingHeight = 0;
  int formWidth = 0, formHeight = 0;
  std::map<int, int> colWidth;

  static GridGeometry FromForm(const std::string& text) {
    std::map<std::string, int> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string key, eq;
      int value;
      if (words >> key >> eq >> value && eq == "=") values.emplace(key, value);  // first one wins: the form's own
    }
    GridGeometry g;
    g.formWidth = values["ClientWidth"];
    g.formHeight = values["ClientHeight"];
    g.left = values["Left"];
    g.top = values["Top"];
    g.headingHeight = values["FixedColHeight"];
    for (int c = 0; values.count("Column" + std::to_string(c) + "Width"); ++c)
      g.colWidth[c] = values["Column" + std::to_string(c) + "Width"];
    return g;
  }
  int ColLeft(int col) const {
    int x = left;
    for (int c = 0; c < col; ++c) x += colWidth.at(c);
    return x;
  }
  int ColCentre(int col) const { return ColLeft(col) + colWidth.at(col) / 2; }
  int ColRight(int col) const { return ColLeft(col) + colWidth.at(col); }
  // Rows take their height from the grid's font (22 pixels with the message
  // font); 10 pixels below the headings is inside row 1 for any readable font.
  int Row1Middle() const { return top + headingHeight + 10; }
};

// kelgrid-host as a child process; standard output and error go to files
// that the test reads while it runs.
class HostChild {
 public:
  HostChild(const std::vector<std::string>& argv, std::string outPath, std::string errPath)
      : m_outPath(std::move(outPath)), m_errPath(std::move(errPath)) {
    m_pid = fork();
    if (m_pid == 0) {
      const int out = open(m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  HostChild(const HostChild&) = delete;
  HostChild& operator=(const HostChild&) = delete;
  ~HostChild() {
    if (m_pid > 0 && !m_ended) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }

  int Pid() const { return m_pid; }
  bool Running() {
    if (m_ended) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return true;
    m_ended = true;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  int Status() const { return m_status; }
  std::string Out() const { return ReadFile(m_outPath); }
  std::string Err() const { return ReadFile(m_errPath); }

 private:
  std::string m_outPath, m_errPath;
  int m_pid = -1;
  bool m_ended = false;
  int m_status = -1;
};

class HostScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = XServer::MissingTool()) GTEST_SKIP() << *missing << " is not installed";
    m_server.Start();
    setenv("KELGRID_REGISTRY", m_dir.Path("registry").c_str(), 1);
    const ToolResult reg = m_server.Run({KELREGSVR_EXE, KELGRID_MODULE}, {}, 60000);
    ASSERT_EQ(reg.status, 0) << reg.output;
  }

  // A script that reports row 1 every 100 ms for minutes (any step that
  // takes longer has failed), then ends with a status of its own.
  std::string PollingScript() const {
    std::string script = "# row 1, again and again\n";
    for (int turn = 0; turn < 1500; ++turn) {
      script += "wait 100\n";
      for (int col : kReportedCols) script += "call Grid1 GetCellContents 1 " + std::to_string(col) + "\n";
    }
    return script + "exit 3\n";
  }

  // The last complete report of row 1 (empty before the first).
  Row LastReport() const {
    std::vector<std::string> lines;
    std::istringstream out(m_host->Out());
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    const size_t complete = lines.size() / kReportedCount * kReportedCount;
    if (complete == 0) return {};
    return Row(lines.begin() + static_cast<long>(complete - kReportedCount),
               lines.begin() + static_cast<long>(complete));
  }

  static std::string Show(const Row& row) {
    std::string s;
    for (const std::string& v : row) s += (s.empty() ? "" : " | ") + v;
    return s;
  }

  // Waits until the script reports `expected` for row 1.
  void ExpectRow(const Row& expected, const char* after) {
    const bool seen = WaitFor([&] { return LastReport() == expected || !m_host->Running(); }, kStepTimeoutMs) &&
                      LastReport() == expected;
    ASSERT_TRUE(seen) << "after " << after << ": row 1 is " << Show(LastReport()) << ", expected " << Show(expected)
                      << "\nshown windows of the host: " << ShownWindows().size() << ", host status "
                      << m_host->Status() << ", stderr:\n"
                      << m_host->Err();
  }

  // The host's shown top-level windows, through the pid it puts on them.
  std::vector<std::string> ShownWindows() const {
    const ToolResult r = m_server.Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(m_host->Pid())});
    std::vector<std::string> ids;
    std::istringstream out(r.output);
    for (std::string id; out >> id;) ids.push_back(id);
    return ids;
  }
  Placement WindowPlacement(const std::string& id) const {
    const ToolResult r = m_server.Run({"xdotool", "getwindowgeometry", "--shell", id});
    Placement place;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq);
      const int value = std::atoi(line.c_str() + eq + 1);
      if (key == "X") place.x = value;
      if (key == "Y") place.y = value;
      if (key == "WIDTH") place.cx = value;
      if (key == "HEIGHT") place.cy = value;
    }
    return place;
  }
  // Waits for a shown window of the host that `pick` accepts.
  std::string FindWindow(const std::function<bool(const std::string&)>& pick) const {
    std::string found;
    WaitFor(
        [&] {
          for (const std::string& id : ShownWindows())
            if (pick(id)) return found = id, true;
          return false;
        },
        kStepTimeoutMs);
    return found;
  }

  // The host's windows from the top of the X stacking order down, as
  // xdotool names them (decimal ids).
  std::vector<std::string> StackingTopDown() const {
    const ToolResult r = m_server.Run({"xwininfo", "-root", "-children"});
    std::vector<std::string> ids;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);) {
      const auto hex = line.find("0x");
      if (hex == std::string::npos || line.find("kelgrid-host") == std::string::npos) continue;
      ids.push_back(std::to_string(std::stoul(line.substr(hex), nullptr, 16)));
    }
    return ids;
  }
  bool Above(const std::string& upper, const std::string& lower) const {
    const std::vector<std::string> order = StackingTopDown();
    const auto u = std::find(order.begin(), order.end(), upper), l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u < l;
  }
  // All the host's X windows, shown or not.
  size_t AllWindowCount() const {
    const ToolResult r = m_server.Run({"xdotool", "search", "--pid", std::to_string(m_host->Pid())});
    std::istringstream out(r.output);
    size_t n = 0;
    for (std::string id; out >> id;) ++n;
    return n;
  }

  void Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_EQ(m_server.Run(argv).status, 0) << "xdotool " << args.front();
  }
  void ClickAt(const std::string& window, int x, int y) {
    Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  }

  // Bounds for one step on a loaded machine; a passing step takes a fraction.
  static constexpr int kStepTimeoutMs = 60000;

  XServer m_server;
  kel::test::TempDir m_dir;
  std::unique_ptr<HostChild> m_host;
};

TEST_F(HostScreenTest, W2RowFilledInWithMouseAndKeysHoldsWhatWasEntered) {
  const std::string form = std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf";
  const GridGeometry grid = GridGeometry::FromForm(ReadFile(form));
  ASSERT_EQ(grid.colWidth.size(), 6u);
  m_dir.Write("row1.kgs", PollingScript());
  m_host = std::make_unique<HostChild>(std::vector<std::string>{KELHOST_EXE, "--script", m_dir.Path("row1.kgs"), form},
                                       m_dir.Path("out.txt"), m_dir.Path("err.txt"));

  // The script starts once the form is shown and drawn.
  ASSERT_NO_FATAL_FAILURE(ExpectRow({"\"\"", "\"\"", "\"\"", "\"No\""}, "start-up"));
  ASSERT_EQ(m_host->Err().find("headless"), std::string::npos) << m_host->Err();
  const std::string formWindow = FindWindow([&](const std::string& id) {
    const Placement place = WindowPlacement(id);
    return place.cx == grid.formWidth && place.cy == grid.formHeight;
  });
  ASSERT_FALSE(formWindow.empty()) << "no shown window of the form's size";
  const int row1 = grid.Row1Middle();

  // Typing into a text cell; Tab commits it and moves on, Return commits the next.
  ASSERT_NO_FATAL_FAILURE(ClickAt(formWindow, grid.ColCentre(kEmployer), row1));
  ASSERT_NO_FATAL_FAILURE(Xdotool({"type", "Acme & Sons"}));
  ASSERT_NO_FATAL_FAILURE(Xdotool({"key", "Tab"}));
  ASSERT_NO_FATAL_FAILURE(Xdotool({"type", "1,234.50"}));
  ASSERT_NO_FATAL_FAILURE(Xdotool({"key", "Return"}));
  ASSERT_NO_FATAL_FAILURE(ExpectRow({"\"Acme & Sons\"", "\"1,234.50\"", "\"\"", "\"No\""}, "typing"));

  ASSERT_NO_FATAL_FAILURE(ClickAt(formWindow, grid.ColCentre(kStatutory), row1));
  ASSERT_NO_FATAL_FAILURE(ExpectRow({"\"Acme & Sons\"", "\"1,234.50\"", "\"\"", "\"Yes\""}, "the check box"));

  // The drop button opens the list as a window of its own, under its cell
  // (on a busy machine it may show at the screen's corner for a moment
  // first); its second item is chosen with the mouse and stored with its
  // trailing blanks.
  ASSERT_NO_FATAL_FAILURE(ClickAt(formWindow, grid.ColRight(kTaxpayerSpouse) - 7, row1));
  const Placement formPlace = WindowPlacement(formWindow);
  const std::string list = FindWindow([&](const std::string& id) {
    if (id == formWindow) return false;
    const Placement place = WindowPlacement(id);
    return place.x >= formPlace.x + grid.ColLeft(kTaxpayerSpouse) &&
           place.x < formPlace.x + grid.ColRight(kTaxpayerSpouse) && place.y > formPlace.y + row1 &&
           place.y < formPlace.y + grid.formHeight;
  });
  ASSERT_FALSE(list.empty()) << "the drop list did not open under its cell";
  const Placement listPlace = WindowPlacement(list);
  const int itemHeight = (listPlace.cy - 2) / 3;  // three items inside a one-pixel frame
  ASSERT_GT(itemHeight, 5) << "list of " << listPlace.cx << "x" << listPlace.cy;
  ASSERT_NO_FATAL_FAILURE(ClickAt(list, listPlace.cx / 2, 1 + itemHeight + itemHeight / 2));
  ASSERT_NO_FATAL_FAILURE(
      ExpectRow({"\"Acme & Sons\"", "\"1,234.50\"", "\"Spouse  \"", "\"Yes\""}, "choosing from the list"));
  EXPECT_TRUE(WaitFor([&] { return ShownWindows().size() == 1; }, kStepTimeoutMs)) << "the list stayed open";

  EXPECT_TRUE(m_host->Running()) << "status " << m_host->Status() << "\n" << m_host->Err();
  EXPECT_EQ(m_host->Err(), "");
}

// The same drop list opened three times: each time it shows above the form
// (showing it hands the keyboard back to the form without raising the form
// over it) and a click on an item chooses that item. The idle host before
// that: one X window for the form (the lists get theirs when they first
// open) and no OpenGL driver loaded, as windows are software surfaces.
TEST_F(HostScreenTest, W2DropListOpensAboveTheFormEveryTimeAndItsItemsAreChosen) {
  const std::string form = std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf";
  const GridGeometry grid = GridGeometry::FromForm(ReadFile(form));
  m_dir.Write("row1.kgs", PollingScript());
  m_host = std::make_unique<HostChild>(std::vector<std::string>{KELHOST_EXE, "--script", m_dir.Path("row1.kgs"), form},
                                       m_dir.Path("out.txt"), m_dir.Path("err.txt"));
  ASSERT_NO_FATAL_FAILURE(ExpectRow({"\"\"", "\"\"", "\"\"", "\"No\""}, "start-up"));
  const std::string formWindow = FindWindow([&](const std::string& id) {
    const Placement place = WindowPlacement(id);
    return place.cx == grid.formWidth && place.cy == grid.formHeight;
  });
  ASSERT_FALSE(formWindow.empty()) << "no shown window of the form's size";
  EXPECT_EQ(AllWindowCount(), 1u) << "windows made for lists that were never opened";
  const std::string maps = ReadFile("/proc/" + std::to_string(m_host->Pid()) + "/maps");
  for (const char* gl : {"libGL.so", "libGLX", "libEGL", "_dri.so"})
    EXPECT_EQ(maps.find(gl), std::string::npos) << gl << " is loaded";

  const int row1 = grid.Row1Middle();
  const Placement formPlace = WindowPlacement(formWindow);
  const char* const chosen[] = {"\"Spouse  \"", "\"Joint   \"", "\"Taxpayer\""};
  const int itemIndex[] = {1, 2, 0};
  for (int opening = 0; opening < 3; ++opening) {
    const std::string when = "opening " + std::to_string(opening + 1);
    ASSERT_NO_FATAL_FAILURE(ClickAt(formWindow, grid.ColRight(kTaxpayerSpouse) - 7, row1));
    const std::string list = FindWindow([&](const std::string& id) {
      if (id == formWindow) return false;
      const Placement place = WindowPlacement(id);
      return place.x >= formPlace.x + grid.ColLeft(kTaxpayerSpouse) && place.y > formPlace.y + row1;
    });
    ASSERT_FALSE(list.empty()) << when << ": the drop list did not open under its cell";
    EXPECT_TRUE(WaitFor([&] { return Above(list, formWindow); }, 2000)) << when << ": the list is behind the form";
    // Stacking settles at once and stays: a moment later it is unchanged.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(Above(list, formWindow)) << when << ": the form came over the list";
    const Placement listPlace = WindowPlacement(list);
    const int itemHeight = (listPlace.cy - 2) / 3;
    ASSERT_NO_FATAL_FAILURE(ClickAt(list, listPlace.cx / 2, 1 + itemIndex[opening] * itemHeight + itemHeight / 2));
    ASSERT_NO_FATAL_FAILURE(ExpectRow({"\"\"", "\"\"", chosen[opening], "\"No\""}, when.c_str()));
    ASSERT_TRUE(WaitFor([&] { return ShownWindows().size() == 1; }, kStepTimeoutMs))
        << when << ": the list stayed open";
  }
  EXPECT_TRUE(m_host->Running()) << "status " << m_host->Status() << "\n" << m_host->Err();
  EXPECT_EQ(m_host->Err(), "");
}

// The property frame, then the column and the row heading dialogs opened
// from its page: each opens over the frame that opened it (at its template
// place from the frame's client area), not at the screen's corner, and in
// front of it. The script closes them with Escape.
TEST_F(HostScreenTest, HeadingDialogsOpenOverThePropertyFrame) {
  const std::string form = std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf";
  m_dir.Write("dialogs.kgs",
              "verb Grid1 properties\nwait 2500\npress 201\nwait 2500\nkey Escape\nwait 500\n"
              "press 202\nwait 2500\nkey Escape\nwait 500\nkey Escape\nwait 500\nexit 0\n");
  m_host =
      std::make_unique<HostChild>(std::vector<std::string>{KELHOST_EXE, "--script", m_dir.Path("dialogs.kgs"), form},
                                  m_dir.Path("out.txt"), m_dir.Path("err.txt"));
  auto named = [&](const std::string& title) {
    std::string found;
    WaitFor(
        [&] {
          const ToolResult r = m_server.Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
          std::istringstream out(r.output);
          return static_cast<bool>(out >> found);
        },
        kStepTimeoutMs);
    return found;
  };
  const std::string frame = named("Properties");
  ASSERT_FALSE(frame.empty()) << "no property frame\n" << m_host->Err();
  const Placement framePlace = WindowPlacement(frame);
  for (const char* title : {"Set Column Heading", "Set Row Heading"}) {
    const std::string dialog = named(title);
    ASSERT_FALSE(dialog.empty()) << title << " did not show\n" << m_host->Err();
    const Placement place = WindowPlacement(dialog);
    EXPECT_GE(place.x, framePlace.x) << title;
    EXPECT_GE(place.y, framePlace.y) << title;
    EXPECT_LT(place.x, framePlace.x + framePlace.cx) << title;
    EXPECT_LT(place.y, framePlace.y + framePlace.cy) << title;
    EXPECT_TRUE(Above(dialog, frame)) << title << " is behind the frame";
  }
  EXPECT_TRUE(WaitFor([&] { return !m_host->Running(); }, kStepTimeoutMs));
  EXPECT_EQ(m_host->Status(), 0) << m_host->Err();
}

}  // namespace
}  // namespace kel::e2e
