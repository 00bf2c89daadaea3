/*
 * Drives a W-2 form's grid with steps drawn from a seeded generator and, after each one, compares
 * what the windows show with what the grid holds. Explore draws a step while the run goes on,
 * applies it and checks it, storing coordinates and texts in the step so that Run can replay the
 * list without the generator. The first broken rule ends a run, and Shrink replays ever shorter
 * lists that must break the same rule by name. Each run starts from a fresh control with the list
 * of modal waits emptied, so replays don't depend on one another. ScriptLine and ParseScriptLine
 * turn steps into text and back, and must change together.
 */
#include "grid/interaction/InteractionChecker.h"

#include "grid/interaction/GridTextEditor.h"
#include "support/KeyPress.h"

#include <platform/Controls.h>
#include <platform/Keys.h>
#include <platform/User.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <sstream>

namespace checker {

namespace {

using controltest::kW2CheckCol;
using controltest::kW2CodeCol;
using controltest::kW2RelationCol;

// Draw picks from these tables by index modulo their length, so adding, removing or moving an
// entry changes the steps that a seed gives.
const char* const kKeys[] = {"Up",     "Down",       "Left",        "Right",     "Tab",      "shift+Tab", "Home",
                             "End",    "PgUp",       "PgDn",        "Return",    "Escape",   "Delete",    "Space",
                             "F4",     "alt+Down",   "ctrl+Right",  "ctrl+Down", "ctrl+a",   "ctrl+c",    "ctrl+x",
                             "ctrl+v", "shift+Down", "shift+Right", "Back",      "ctrl+Left"};
const char* const kTyped[] = {"7", "ab", "1,5", "Yes", "Spouse", " "};
// Trailing blanks, as in "Joint   ", are part of the value; the quoted form in a script line keeps
// them.
const char* const kValues[] = {"Yes",      "No",       "Spouse", "Joint   ", "E",  "Taxpayer", "",
                               "Acme Inc", "1,200.50", "T",      "yes",      "Z ", "D"};
const char* const kClipboards[] = {"Yes",      "No",     "Spouse",
                                   "Joint   ", "E\tYes", "Acme\t12\tSpouse\tE\tYes",
                                   "1,000",    "a\n\nb", "Taxpayer\tT\tNo\nx\ty\tJoint\tD\tYes",
                                   ""};
// Serves twice: as heights for FixedColHeight and, times ten, as waits of 0 to 900 milliseconds.
const int kHeadingHeights[] = {0, 10, 19, 32, 50, 90};

// N is deduced from the array, so a table can grow without a count to update. The result refers
// into the table itself.
template <typename T, size_t N>
const T& Pick(std::mt19937& rng, const T (&items)[N]) {
  return items[rng() % N];
}

// Both ends are included: 0 and 3 give 0, 1, 2 or 3. high must not be below low; high == low - 1
// would make the divisor zero, which is why callers with a computed upper end clamp it with
// std::max.
int Between(std::mt19937& rng, int low, int high) { return low + static_cast<int>(rng() % (high - low + 1)); }

// Keeps any text on one script line: newline, tab, quote and backslash become two characters each,
// and ReadQuoted undoes exactly these four.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '\n')
      out += "\\n";
    else if (ch == '\t')
      out += "\\t";
    else if (ch == '"' || ch == '\\')
      out += std::string("\\") + ch;
    else
      out += ch;
  }
  return out + "\"";
}

std::string WindowText(HWND hwnd) {
  // Zero-filled, so a window without text gives an empty string. Longer texts are cut to 255
  // characters.
  char text[256] = {};
  ::GetWindowText(hwnd, text, sizeof(text));
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  ::GetClassName(hwnd, name, sizeof(name));
  return name;
}

// The dropped list of a drop list that says it is dropped: the one shown
// popup list (only one list is dropped at a time), or NULL.
HWND DroppedListOf(HWND combo) {
  // The combo has to be asked first: the walk below takes the first visible popup list it meets,
  // without checking which combo it belongs to.
  if (!::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) return nullptr;
  for (HWND top = ::GetWindow(::GetDesktopWindow(), GW_CHILD); top != nullptr; top = ::GetWindow(top, GW_HWNDNEXT)) {
    char name[32] = {};
    ::GetClassName(top, name, sizeof(name));
    if (std::string(name) == WC_COMBOLBOX && ::IsWindowVisible(top)) return top;
  }
  return nullptr;
}

std::string Cell(int row, int col) { return "(" + std::to_string(row) + "," + std::to_string(col) + ")"; }

std::string RectText(const RECT& r) {
  std::ostringstream out;
  out << "[" << r.left << "," << r.top << " " << r.right << "," << r.bottom << "]";
  return out.str();
}

}  // namespace

// Writes the fields in the order in which ParseScriptLine reads them. What a script has no command
// for goes behind a "#", yet still carries the numbers needed to rebuild the step.
std::string ScriptLine(const Step& s) {
  const std::string at = std::to_string(s.a) + " " + std::to_string(s.b);
  switch (s.kind) {
    case StepKind::Click:
      return "click Grid1 " + at + ((s.c & MK_SHIFT) ? " shift" : "") + ((s.c & MK_CONTROL) ? " ctrl" : "");
    case StepKind::DoubleClick:
      return "dblclick Grid1 " + at;
    case StepKind::Drag:
      return "drag Grid1 " + at + " " + std::to_string(s.c) + " " + std::to_string(s.d);
    case StepKind::Key:
      return "key " + s.text;
    case StepKind::Type:
      return "type " + Quoted(s.text);
    case StepKind::Wheel:
      // The delta comes first and the point follows as a remark: a=10, b=20, c=-120 prints "wheel
      // Grid1 -120  # at 10 20".
      return "wheel Grid1 " + std::to_string(s.c) + "  # at " + at;
    case StepKind::Wait:
      return "wait " + std::to_string(s.a);
    case StepKind::Clipboard:
      return "clipboard " + Quoted(s.text);
    case StepKind::Put:
      return "set Grid1 " + s.text + " " +
             (s.text == "ColZeroIsFixed" ? (s.a ? "true" : "false") : std::to_string(s.a));
    case StepKind::SetContents:
      return "call Grid1 SetCellContents " + at + " " + Quoted(s.text);
    case StepKind::ClearGrid:
      return "call Grid1 ClearGrid";
    case StepKind::ChooseItem:
      return "# choose item " + std::to_string(s.c) + " of the list in cell " + Cell(s.a, s.b) +
             " (click its button, then the item)";
    case StepKind::Resize:
      return "# resize Grid1 to " + at;
  }
  return "#";
}

namespace {

// The text of a quoted string at the start of `in`, escapes undone.
bool ReadQuoted(std::istream& in, std::string* text) {
  in >> std::ws;
  // Characters are taken with get() from here on, not with >>, because blanks inside the quotes
  // belong to the text.
  if (in.get() != '"') return false;
  text->clear();
  for (int ch = in.get(); ch != EOF; ch = in.get()) {
    if (ch == '"') return true;
    if (ch == '\\') {
      // If the line ends right after a backslash, ch becomes EOF; the loop's next get() returns
      // EOF too, so the function still reports failure.
      ch = in.get();
      ch = ch == 'n' ? '\n' : ch == 't' ? '\t' : ch;
    }
    text->push_back(static_cast<char>(ch));
  }
  // The line ended before the closing quote; *text then holds a partial text that the caller must
  // not use.
  return false;
}

}  // namespace

// The first word chooses the kind, then the fields are read in ScriptLine's order. An unknown word
// or a field that doesn't read gives nullopt. Control names are read only to step over them.
std::optional<Step> ParseScriptLine(const std::string& line) {
  std::istringstream in(line);
  std::string word, control;
  in >> word;
  Step s;
  bool ok = true;
  if (word == "click") {
    s.kind = StepKind::Click;
    // One failed extraction makes the stream refuse those after it, so a single test at the end
    // covers the whole chain.
    ok = static_cast<bool>(in >> control >> s.a >> s.b);
    // Reads modifiers up to the end of the line. Finding none is fine and leaves s.c at 0, which
    // is why ok is settled before this loop.
    for (std::string mod; in >> mod;) s.c |= mod == "shift" ? MK_SHIFT : mod == "ctrl" ? MK_CONTROL : 0;
  } else if (word == "dblclick") {
    s.kind = StepKind::DoubleClick;
    ok = static_cast<bool>(in >> control >> s.a >> s.b);
  } else if (word == "drag") {
    s.kind = StepKind::Drag;
    ok = static_cast<bool>(in >> control >> s.a >> s.b >> s.c >> s.d);
  } else if (word == "key") {
    s.kind = StepKind::Key;
    ok = static_cast<bool>(in >> s.text);
  } else if (word == "type" || word == "clipboard") {
    s.kind = word == "type" ? StepKind::Type : StepKind::Clipboard;
    ok = ReadQuoted(in, &s.text);
  } else if (word == "wheel") {
    std::string hash, at;
    s.kind = StepKind::Wheel;
    // hash and at swallow the "#" and "at" that ScriptLine puts between the delta and the point.
    ok = static_cast<bool>(in >> control >> s.c >> hash >> at >> s.a >> s.b);
  } else if (word == "wait") {
    s.kind = StepKind::Wait;
    ok = static_cast<bool>(in >> s.a);
  } else if (word == "set") {
    std::string value;
    s.kind = StepKind::Put;
    ok = static_cast<bool>(in >> control >> s.text >> value);
    s.a = value == "true" ? 1 : value == "false" ? 0 : std::atoi(value.c_str());
  } else if (word == "call") {
    std::string method;
    in >> control >> method;
    if (method == "ClearGrid") {
      s.kind = StepKind::ClearGrid;
    } else {
      s.kind = StepKind::SetContents;
      ok = method == "SetCellContents" && (in >> s.a >> s.b) && ReadQuoted(in, &s.text);
    }
  } else if (word == "#" && line.rfind("# resize", 0) == 0) {
    // rfind from position 0 can match only at the start of the line, so it's a prefix test. This
    // branch must stay ahead of the general "#" one, which would read the line as a list choice
    // and reject it.
    std::string resize, to;
    s.kind = StepKind::Resize;
    ok = static_cast<bool>(in >> resize >> control >> to >> s.a >> s.b);
  } else if (word == "#") {
    // "# choose item I of the list in cell (R,C) ..."
    std::string choose, item, of, the, list, inWord, cell;
    char open = 0, comma = 0;
    s.kind = StepKind::ChooseItem;
    // Reading into a char takes the bracket and the comma by themselves: "# choose item 1 of the
    // list in cell (4,3)" gives c=1, a=4, b=3. The remark after the cell is left unread.
    ok = (in >> choose >> item >> s.c >> of >> the >> list >> inWord >> cell >> open >> s.a >> comma >> s.b) &&
         choose == "choose";
  } else {
    ok = false;
  }
  if (!ok) return std::nullopt;
  return s;
}

void InteractionChecker::SetUp() {
  W2FormTest::SetUp();
  // A modal loop (a message box from a failing handler, say) would wait
  // for input that never comes: note it and let Escape end it.
  m_headless->SetIdleHandler([this] {
    // The title is taken before Escape is sent, while the waiting window is still the active one.
    // Check turns the entry into a violation.
    m_modalLoops.push_back(WindowText(::GetActiveWindow()));
    m_headless->Key(VK_ESCAPE);
    return true;
  });
}

void InteractionChecker::TearDown() {
  // The handler holds this, so it's removed before the fixture is torn down.
  m_headless->SetIdleHandler(nullptr);
  W2FormTest::TearDown();
}

void InteractionChecker::FreshControl() {
  for (CKelGridCtrl* ctrl : m_controls) ctrl->ExternalRelease();
  // Forgets the released pointers, or the next call would release them a second time.
  m_controls.clear();
  m_headless->SetClipboardText("");
  m_headless->Advance(1000);  // no double click reaches over from the last run
  MakeW2();
}

// How many numbers this draws depends on the grid: a cell out of view costs extra draws for the
// fallback point. The same seed therefore gives the same steps only if the grid behaves the same.
CPoint InteractionChecker::PointIn(std::mt19937& rng) {
  CRect client;
  Grid().GetClientRect(&client);
  // Mostly the centre of a cell (a control's, where it has one), now and
  // then anywhere.
  if (rng() % 4 != 0) {
    const int row = Between(rng, 0, std::max(0, Grid().GetNumRows() - 1));
    const int col = Between(rng, 0, std::max(0, Grid().GetNumCols() - 1));
    CRect box;
    // A cell scrolled away, or one whose centre is outside the client area, falls through to the
    // random point below.
    if (Grid().GetCellBox(row, col, &box) && client.PtInRect(box.CenterPoint())) return box.CenterPoint();
  }
  // right and bottom are exclusive, hence the -1; the clamp to 0 keeps Between's range valid when
  // the client area is empty.
  return CPoint(Between(rng, 0, std::max(0, static_cast<int>(client.right) - 1)),
                Between(rng, 0, std::max(0, static_cast<int>(client.bottom) - 1)));
}

// The limits on roll are running totals of percentages: clicks take 0 to 21 (22%), double clicks
// 22 to 26 (5%), and so on up to list choices with 95 to 99 (5%). Widening one branch narrows its
// neighbour.
Step InteractionChecker::Draw(std::mt19937& rng) {
  Step s;
  const int roll = static_cast<int>(rng() % 100);
  if (roll < 22) {
    s.kind = StepKind::Click;
    const CPoint p = PointIn(rng);
    s.a = p.x;
    s.b = p.y;
    // One click in eight holds Shift, one in eight Ctrl, the rest neither; the two are never drawn
    // together.
    const int mods = static_cast<int>(rng() % 8);
    s.c = mods == 0 ? MK_SHIFT : mods == 1 ? MK_CONTROL : 0;
  } else if (roll < 27) {
    s.kind = StepKind::DoubleClick;
    const CPoint p = PointIn(rng);
    s.a = p.x;
    s.b = p.y;
  } else if (roll < 31) {
    s.kind = StepKind::Drag;
    const CPoint from = PointIn(rng);
    CRect client;
    Grid().GetClientRect(&client);
    s.a = from.x;
    s.b = from.y;
    // Now and then past the edge, so that the drag scrolls.
    s.c = Between(rng, -20, static_cast<int>(client.right) + 20);
    s.d = Between(rng, -20, static_cast<int>(client.bottom) + 20);
  } else if (roll < 55) {
    s.kind = StepKind::Key;
    s.text = Pick(rng, kKeys);
  } else if (roll < 61) {
    s.kind = StepKind::Type;
    s.text = Pick(rng, kTyped);
  } else if (roll < 66) {
    s.kind = StepKind::Wheel;
    const CPoint p = PointIn(rng);
    s.a = p.x;
    s.b = p.y;
    s.c = rng() % 2 ? 120 : -120;
  } else if (roll < 71) {
    s.kind = StepKind::Wait;
    s.a = Pick(rng, kHeadingHeights) * 10;
  } else if (roll < 75) {
    s.kind = StepKind::Clipboard;
    s.text = Pick(rng, kClipboards);
  } else if (roll < 84) {
    s.kind = StepKind::Put;
    switch (rng() % 4) {
      case 0:
        s.text = "NumRows";
        // Zero is drawn too, so the table can lose all its rows, and below all its columns, while
        // an editor or list is open.
        s.a = Between(rng, 0, 9);
        break;
      case 1:
        s.text = "NumCols";
        s.a = Between(rng, 0, 8);
        break;
      case 2:
        s.text = "FixedColHeight";
        s.a = Pick(rng, kHeadingHeights);
        break;
      default:
        s.text = "ColZeroIsFixed";
        s.a = static_cast<int>(rng() % 2);
        break;
    }
  } else if (roll < 91) {
    s.kind = StepKind::SetContents;
    // The cell may lie outside the table as it stands, since the counts can be smaller; the
    // invariants have to hold then as well.
    s.a = Between(rng, 0, 7);
    s.b = Between(rng, 0, 7);
    s.text = Pick(rng, kValues);
  } else if (roll < 93) {
    s.kind = StepKind::ClearGrid;
  } else if (roll < 95) {
    s.kind = StepKind::Resize;
    s.a = Between(rng, 8, 64) * 10;
    s.b = Between(rng, 4, 30) * 10;
  } else {
    s.kind = StepKind::ChooseItem;
    s.a = Between(rng, 1, 6);
    s.b = rng() % 2 ? kW2RelationCol : kW2CodeCol;
    s.c = Between(rng, 0, 3);
  }
  return s;
}

void InteractionChecker::Apply(const Step& s) {
  const HWND grid = GridHwnd();
  switch (s.kind) {
    case StepKind::Click:
      // Modifiers go down before the click and up after it in reverse order, so none is still held
      // when the next step starts.
      if (s.c & MK_SHIFT) m_headless->KeyDown(VK_SHIFT);
      if (s.c & MK_CONTROL) m_headless->KeyDown(VK_CONTROL);
      m_headless->Click(grid, s.a, s.b);
      if (s.c & MK_CONTROL) m_headless->KeyUp(VK_CONTROL);
      if (s.c & MK_SHIFT) m_headless->KeyUp(VK_SHIFT);
      break;
    case StepKind::DoubleClick:
      m_headless->DoubleClick(grid, s.a, s.b);
      break;
    case StepKind::Drag: {
      m_headless->MouseDown(grid, s.a, s.b);
      // Four even moves, multiplied before dividing so that the last lands exactly on the target:
      // from 100 to 200 the points are 125, 150, 175 and 200.
      for (int k = 1; k <= 4; ++k) m_headless->MouseMove(grid, s.a + (s.c - s.a) * k / 4, s.b + (s.d - s.b) * k / 4);
      m_headless->Advance(60);  // the auto-scroll timer runs while outside
      m_headless->MouseUp(grid, s.c, s.d);
      break;
    }
    case StepKind::Key:
      Press(s.text);
      break;
    case StepKind::Type:
      m_headless->Type(s.text);
      break;
    case StepKind::Wheel:
      m_headless->Wheel(grid, s.a, s.b, s.c);
      break;
    case StepKind::Wait:
      m_headless->Advance(static_cast<DWORD>(s.a));
      break;
    case StepKind::Clipboard:
      m_headless->SetClipboardText(s.text);
      break;
    case StepKind::Put: {
      controltest::Variant v;
      // The property's type decides the variant: a Boolean for ColZeroIsFixed, a 16-bit integer
      // for the others, whose drawn values of 0 to 90 fit easily.
      if (s.text == "ColZeroIsFixed")
        controltest::SetBool(v, s.a != 0);
      else
        controltest::SetI2(v, static_cast<SHORT>(s.a));
      controltest::PutProperty(Dispatch(m_w2), s.text.c_str(), v);
      break;
    }
    case StepKind::SetContents:
      SetCellContents(m_w2, s.a, s.b, s.text.c_str());
      break;
    case StepKind::ClearGrid: {
      controltest::Variant result;
      controltest::Call(Dispatch(m_w2), controltest::IdOf(Dispatch(m_w2), "ClearGrid"), DISPATCH_METHOD, {}, &result);
      break;
    }
    case StepKind::ChooseItem:
      // The cell may have no control, or a hidden one, at this moment; the step then does nothing.
      // Shrink needs this, as it removes earlier steps that the choice relied on.
      if (::IsWindow(ControlOf(s.a, s.b)) && ::IsWindowVisible(ControlOf(s.a, s.b))) ChooseItem(s.a, s.b, s.c);
      break;
    case StepKind::Resize:
      ::MoveWindow(m_w2->GetSafeHwnd(), 0, 0, s.a, s.b, TRUE);
      break;
  }
  m_headless->Pump();
}

std::optional<Violation> InteractionChecker::Check() {
  CGridCtrl& grid = Grid();
  const HWND hwndGrid = GridHwnd();
  // Shrink compares the invariant's text to tell whether two runs fail alike, so that text must
  // stay constant per rule; cells, rectangles and values belong in the detail. The step index of 0
  // is replaced by Explore or Run.
  auto broken = [](const std::string& invariant, const std::string& detail) {
    return std::optional<Violation>(Violation{0, invariant, detail});
  };
  if (!m_modalLoops.empty()) return broken("no modal loop", "a modal loop waited in \"" + m_modalLoops[0] + "\"");

  CRect client;
  grid.GetClientRect(&client);
  const int rows = grid.GetNumRows();
  const int cols = grid.GetNumCols();

  // Every child of the grid is the control of an existing cell of its type,
  // or the editor of the current cell.
  for (HWND child = ::GetWindow(hwndGrid, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Gives NULL for a window without a permanent CWnd; the dynamic_cast then yields NULL as well,
    // and the child goes on to the ownership test.
    CWnd* object = CWnd::FromHandlePermanent(child);
    if (auto* editor = dynamic_cast<CGridTextEditor*>(object)) {
      const CGridCellRef cell(editor->m_nCellRow, editor->m_nCellCol);
      if (!(cell == grid.GetCurrentCell()))
        return broken("the editor belongs to the current cell",
                      "editor of " + Cell(cell.nRow, cell.nCol) + ", current " +
                          Cell(grid.GetCurrentCell().nRow, grid.GetCurrentCell().nCol));
      if (!grid.IsValidCell(cell) || grid.GetCellType(cell.nRow, cell.nCol) != CELLTYPE_EDITABLE)
        return broken("the editor belongs to a text cell", "editor of " + Cell(cell.nRow, cell.nCol));
      if (::GetFocus() != child)
        return broken("an open editor has the focus", "editor of " + Cell(cell.nRow, cell.nCol));
      CRect box;
      if (!grid.GetCellBox(cell, &box) || PlacedRect(child).TopLeft() != box.TopLeft())
        return broken("the editor lies on its cell's box",
                      "editor of " + Cell(cell.nRow, cell.nCol) + " at " + RectText(PlacedRect(child)));
      continue;
    }
    // The test for a NULL object matters: cells without a control also return NULL and would
    // otherwise seem to own the unknown window.
    bool owned = false;
    for (int row = 0; row < rows && !owned; ++row)
      for (int col = 0; col < cols && !owned; ++col)
        owned = grid.GetCellControl(row, col) == object && object != nullptr;
    if (!owned)
      return broken("every control belongs to a cell", "a " + ClassOf(child) + " at " + RectText(PlacedRect(child)) +
                                                           " belongs to no cell" +
                                                           (::IsWindowVisible(child) ? " and is visible" : ""));
  }

  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const int type = grid.GetCellType(row, col);
      CWnd* control = grid.GetCellControl(row, col);
      const std::string where = Cell(row, col);
      if (type == CELLTYPE_EDITABLE || control == nullptr) continue;
      const HWND hwnd = control->GetSafeHwnd();
      if (!::IsWindow(hwnd) || ::GetParent(hwnd) != hwndGrid)
        return broken("a cell's control is a live child of the grid", where);
      const std::string cls = ClassOf(hwnd);
      // Breaks in both directions: a check box cell without a button, or another cell with one.
      if ((type == CELLTYPE_CHECKBOX) != (cls == "BUTTON"))
        return broken("a control is of its cell's type", where + " of type " + std::to_string(type) + " has a " + cls);

      CRect box;
      // box is filled only when the cell is shown. The comparison of shown with visible must
      // therefore come before the position test that uses box.
      const bool shown = grid.IsCellShown(row, col) && grid.GetCellBox(row, col, &box);
      const bool visible = ::IsWindowVisible(hwnd) != FALSE;
      if (shown != visible)
        return broken("a control is shown exactly when its cell is",
                      where + (shown ? " is shown but its control hidden" : " is not shown but its control is"));
      if (visible) {
        const CRect placed = PlacedRect(hwnd);
        if (placed.TopLeft() != box.TopLeft())
          return broken("a control lies on its cell's box",
                        where + " box " + RectText(box) + ", control " + RectText(placed));
        // Only the top left corner is tested, so a control may be cut off at the right or bottom
        // edge. A corner exactly on client.right counts as outside.
        if (!client.PtInRect(placed.TopLeft()))
          return broken("a control lies inside the client area", where + " control " + RectText(placed));
      }

      // The value a control shows is the value the host reads.
      const std::string value = Contents(row, col);
      if (type == CELLTYPE_CHECKBOX) {
        const bool ticked = (::SendMessage(hwnd, BM_GETCHECK, 0, 0) & 0xFF) != 0;
        if (value != (ticked ? "Yes" : "No"))
          return broken("a check box shows its cell's value", where + " reads \"" + value + "\"");
      } else {
        // A dropped list hangs from its field, wherever the field went.
        if (const HWND popup = DroppedListOf(hwnd)) {
          // Both rectangles are in screen coordinates, because the list is a top-level window and
          // not a child of the grid.
          RECT dropped{}, field{};
          ::GetWindowRect(popup, &dropped);
          ::GetWindowRect(hwnd, &field);
          // The list may open downwards or upwards: for a field from y 40 to 60, its top must be
          // at 60 or its bottom at 40. The left edges must match either way.
          if (!visible || dropped.left != field.left || (dropped.top != field.bottom && dropped.bottom != field.top))
            return broken("a dropped list hangs from its visible field",
                          where + " field " + RectText(field) + ", list " + RectText(dropped));
        }
        const std::string field = WindowText(hwnd);
        if (field != value)
          return broken("a drop list shows its cell's value",
                        where + " shows \"" + field + "\" but reads \"" + value + "\"");
      }
    }
  }

  // A hidden window never keeps the keyboard.
  const HWND focus = ::GetFocus();
  // Focus on the grid itself or outside it isn't judged; IsChild also covers windows nested inside
  // a control.
  if (focus != nullptr && ::IsChild(hwndGrid, focus) && !::IsWindowVisible(focus))
    return broken("the focus is on a visible window", "a hidden " + ClassOf(focus) + " has the focus");

  // The current cell and the selection lie inside the table.
  const CGridCellRef current = grid.GetCurrentCell();
  // A default CGridCellRef stands for no current cell and is accepted.
  if (!(current == CGridCellRef()) && (!grid.IsValidCell(current) || grid.IsHeadingCell(current)))
    return broken("the current cell is a body cell of the table", Cell(current.nRow, current.nCol));
  // The selection is kept twice, in the map and as a state bit on each cell. This loop checks that
  // map entries have the bit; the next one checks that cells with the bit are in the map.
  // IsValidCell comes first so that no state is asked of a cell outside the table.
  for (POSITION pos = grid.m_mapSelected.GetStartPosition(); pos != nullptr;) {
    DWORD key = 0;
    CGridCellRef cell;
    grid.m_mapSelected.GetNextAssoc(pos, key, cell);
    if (!grid.IsValidCell(cell) || (grid.GetCellState(cell.nRow, cell.nCol) & CST_SELECTED) == 0)
      return broken("the selection lies inside the table", Cell(cell.nRow, cell.nCol) + " is selected");
  }
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      CGridCellRef entry;
      if ((grid.GetCellState(row, col) & CST_SELECTED) != 0 && !grid.m_mapSelected.Lookup(GridCellKey(row, col), entry))
        return broken("every selected cell is in the selection", Cell(row, col));
    }
  }
  // Runs last, so a test's rule is asked only once the built-in ones hold.
  if (m_extraRule)
    if (std::optional<std::string> detail = m_extraRule()) return broken("the test's own rule", *detail);
  return std::nullopt;
}

// An exception from the step or from the check becomes a violation like the others, so it can be
// shrunk and reported instead of ending the test.
std::optional<Violation> InteractionChecker::ApplyAndCheck(const Step& step) {
  try {
    Apply(step);
    return Check();
  } catch (const std::exception& e) {
    return Violation{0, "no handler throws", e.what()};
  } catch (...) {
    return Violation{0, "no handler throws", "a non-standard exception"};
  }
}

std::optional<Violation> InteractionChecker::Explore(uint32_t seed, size_t count, std::vector<Step>* steps) {
  std::mt19937 rng(seed);
  FreshControl();
  // Emptied after the control is made, so a modal wait during the set-up isn't blamed on the first
  // step.
  m_modalLoops.clear();
  steps->clear();
  for (size_t i = 0; i < count; ++i) {
    // Stored before it's applied, so on a violation the last entry of *steps is the step that
    // broke the rule.
    steps->push_back(Draw(rng));
    if (std::optional<Violation> violation = ApplyAndCheck(steps->back())) {
      violation->step = i;
      return violation;
    }
  }
  return std::nullopt;
}

std::optional<Violation> InteractionChecker::Run(const std::vector<Step>& steps) {
  FreshControl();
  m_modalLoops.clear();
  for (size_t i = 0; i < steps.size(); ++i) {
    if (std::optional<Violation> violation = ApplyAndCheck(steps[i])) {
      violation->step = i;
      return violation;
    }
  }
  return std::nullopt;
}

std::vector<Step> InteractionChecker::Shrink(std::vector<Step> steps, const Violation& first) {
  // Steps after the failing one can't matter. first must come from a run of this same list, or its
  // index means nothing here.
  steps.resize(first.step + 1);
  // Removes ever smaller chunks while the same rule still breaks; bounded,
  // so that a failure is reported in seconds.
  int runs = 0;
  constexpr int kMaxRuns = 600;
  // Chunks start at half the list and are halved down to 1. If only the last of eight steps breaks
  // the rule, chunks of 4, 2 and 1 are dropped in turn and one step is left.
  for (size_t chunk = std::max<size_t>(1, steps.size() / 2); chunk >= 1 && runs < kMaxRuns;) {
    bool removed = false;
    for (size_t start = 0; start < steps.size() && runs < kMaxRuns;) {
      std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
      // The candidate is the list without the steps from start up to start + chunk; std::min
      // shortens the last chunk when fewer steps remain.
      candidate.insert(candidate.end(),
                       steps.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, steps.size())), steps.end());
      ++runs;
      // An empty list isn't run and counts as passing, so at least one step is always kept.
      const std::optional<Violation> v = candidate.empty() ? std::nullopt : Run(candidate);
      // Breaking some other rule doesn't count, or the shrunk list could end up showing a
      // different failure.
      if (v && v->invariant == first.invariant) {
        // The shorter list may fail earlier than its end, so the steps after that point go too.
        // start stays put, because the steps that followed the removed chunk have moved into its
        // place.
        candidate.resize(v->step + 1);
        steps = std::move(candidate);
        removed = true;
      } else {
        start += chunk;
      }
    }
    // A removal can make another one possible, so the same size is tried again until a full pass
    // removes nothing. If the runs are used up first, steps is still a list that failed.
    if (!removed) {
      if (chunk == 1) break;
      chunk /= 2;
    }
  }
  return steps;
}

std::string InteractionChecker::Report(uint32_t seed, const std::vector<Step>& shrunk, const Violation& violation) {
  std::ostringstream out;
  out << "seed " << seed << ": \"" << violation.invariant << "\" broke: " << violation.detail << "\n"
      << "shortest failing steps (" << shrunk.size() << "), as a kelgrid-host script on examples/w2.kgf:\n";
  // The two leading blanks are for reading only: a "# resize" line must start at its first column
  // to be parsed again.
  for (const Step& step : shrunk) out << "  " << ScriptLine(step) << "\n";
  return out.str();
}

}  // namespace checker
