// platform-demo: a small window that shows what the platform layer does on
// its own: text in two fonts, a vertical scroll bar that scrolls the text
// (arrows, track, thumb and the wheel), and the last key, character and
// click it received. With --headless (or without a display) it scrolls a
// few lines by itself and writes a screenshot instead of opening a window.
#include <platform/DefaultBackend.h>
#include <platform/Framework.h>
#include <platform/HeadlessBackend.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs one window that shows sixty generated lines under a status strip, and fills both from
// member state on each paint. Scroll bar, wheel and arrow keys go through one clamping method,
// which updates the top line, the bar and the pixels together; keys, characters and clicks replace
// the status text and invalidate the strip. The main function installs a backend, creates the
// window and either enters the message loop or, on the headless backend, sends scripted input,
// saves a picture and exits.
constexpr int kLineCount = 60;
constexpr int kLineHeight = 20;
constexpr int kStatusHeight = 24;

class CDemoWnd : public CWnd {
 public:
  // The map is built on the first call and shared by later ones. A handler is reached through its
  // On<> entry here, so a new handler needs an entry as well as a method.
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<CDemoWnd, CWnd>(
        On<WM_CREATE>(&CDemoWnd::OnCreate), On<WM_PAINT>(&CDemoWnd::OnPaint), On<WM_SIZE>(&CDemoWnd::OnSize),
        On<WM_VSCROLL>(&CDemoWnd::OnVScroll), On<WM_MOUSEWHEEL>(&CDemoWnd::OnMouseWheel),
        On<WM_KEYDOWN>(&CDemoWnd::OnKeyDown), On<WM_CHAR>(&CDemoWnd::OnChar),
        On<WM_LBUTTONDOWN>(&CDemoWnd::OnLButtonDown), On<WM_DESTROY>(&CDemoWnd::OnDestroy));
    return &map;
  }

  int OnCreate(LPCREATESTRUCT) {
    m_fontBody.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    m_fontTitle.CreateFont(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, 0, 0, 0, 0, 0, "Arial");
    m_status = "Scroll with the bar or the wheel; type or click anywhere.";
    return 0;
  }

  // The quit message ends the loop in app.Run(), so closing the window ends the program.
  void OnDestroy() { ::PostQuitMessage(0); }

  void OnSize(UINT, int, int cy) { UpdateScrollBar(cy); }

  void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    dc.SetBkMode(TRANSPARENT);

    PaintLines(dc, client);
    PaintStatus(dc, client);
  }

  // The text scrolls beneath the status strip.
  void PaintLines(CDC& dc, const CRect& client) {
    // Restores the clip region, fonts and colours when the method returns; without it the clip
    // would cut off the status strip painted next.
    kel::ScopedSaveDC saved(&dc);
    dc.IntersectClipRect(0, kStatusHeight, client.right, client.bottom);
    for (int line = m_nTopLine; line < kLineCount; ++line) {
      const int y = kStatusHeight + (line - m_nTopLine) * kLineHeight;
      if (y > client.bottom) break;
      const bool heading = line % 10 == 0;
      dc.SelectObject(heading ? &m_fontTitle : &m_fontBody);
      dc.SetTextColor(heading ? RGB(0, 0, 128) : ::GetSysColor(COLOR_WINDOWTEXT));
      CString text;
      if (heading)
        text.Format("Section %d (Liberation Sans bold, 16 px)", line / 10 + 1);
      else
        text.Format("Line %d: DejaVu Sans 12 px, \"&\" stays an ampersand here", line);
      CRect rc(8, y, client.right - 4, y + kLineHeight);
      dc.DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }

  void PaintStatus(CDC& dc, const CRect& client) {
    kel::ScopedSaveDC saved(&dc);
    CRect status(0, 0, client.right, kStatusHeight);
    dc.FillSolidRect(&status, ::GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(&status, EDGE_SUNKEN, BF_RECT);
    dc.SelectObject(&m_fontBody);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    status.DeflateRect(6, 0);
    dc.DrawText(m_status, &status, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }

  void OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
    SCROLLINFO si{sizeof(si), SIF_ALL};
    // Fetches the page size, the range and the live thumb position, which the cases below turn
    // into a wanted top line. The result may lie out of range, because ScrollTo clamps it.
    GetScrollInfo(SB_VERT, &si);
    int top = m_nTopLine;
    switch (nSBCode) {
      case SB_LINEUP:
        top -= 1;
        break;
      case SB_LINEDOWN:
        top += 1;
        break;
      case SB_PAGEUP:
        top -= static_cast<int>(si.nPage);
        break;
      case SB_PAGEDOWN:
        top += static_cast<int>(si.nPage);
        break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        // The position comes from the scroll info, not from the message, whose position argument
        // is left unnamed.
        top = si.nTrackPos;
        break;
      case SB_TOP:
        top = 0;
        break;
      case SB_BOTTOM:
        // This is the last line, 59, not the last valid top line; ScrollTo brings it down so that
        // the final page stays full.
        top = si.nMax;
        break;
      default:
        return;
    }
    ScrollTo(top);
  }

  BOOL OnMouseWheel(UINT, short zDelta, CPoint) {
    // One notch of 120 moves three lines, and a positive delta moves towards the top: 240 gives 6
    // lines up, -120 gives 3 lines down.
    ScrollTo(m_nTopLine - zDelta / WHEEL_DELTA * 3);
    return TRUE;
  }

  void OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_DOWN) ScrollTo(m_nTopLine + 1);
    if (nChar == VK_UP) ScrollTo(m_nTopLine - 1);
    CString text;
    text.Format("Key down: virtual key %u", nChar);
    // For a printable key the character message follows the key message, so OnChar then replaces
    // this text.
    SetStatus(text);
  }

  void OnChar(UINT nChar, UINT, UINT) {
    // Leaves out control characters such as Backspace, Tab and Enter, which also arrive as
    // characters.
    if (nChar >= 0x20) {
      m_typed += static_cast<char>(nChar);
      SetStatus("Typed: " + m_typed);
    }
  }

  void OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    CString text;
    text.Format("Click at (%ld, %ld)", static_cast<long>(point.x), static_cast<long>(point.y));
    SetStatus(text);
  }

  void ScrollTo(int top) {
    SCROLLINFO si{sizeof(si), SIF_ALL};
    GetScrollInfo(SB_VERT, &si);
    const int last = si.nMax - std::max(static_cast<int>(si.nPage), 1) + 1;
    top = std::max(0, std::min(top, last));
    if (top == m_nTopLine) return;
    const int dy = (m_nTopLine - top) * kLineHeight;
    m_nTopLine = top;
    SetScrollPos(SB_VERT, top);
    CRect client;
    GetClientRect(&client);
    CRect text(0, kStatusHeight, client.right, client.bottom);
    // Moves the existing pixels and invalidates the uncovered band, so OnPaint has only that to
    // redraw. The rectangle is both the scrolled area and the clip, which keeps the status strip
    // in place.
    ScrollWindow(0, dy, &text, &text);
  }

 private:
  void UpdateScrollBar(int clientHeight) {
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS};
    si.nMin = 0;
    si.nMax = kLineCount - 1;
    // Counts whole rows only: a client height of 324 gives (324 - 24) / 20 = 15. A window too
    // small for one row still gets a page of 1.
    si.nPage = std::max(1, (clientHeight - kStatusHeight) / kLineHeight);
    si.nPos = m_nTopLine;
    SetScrollInfo(SB_VERT, &si, TRUE);
  }

  void SetStatus(const CString& text) {
    m_status = text;
    // The width is simply larger than the window and is clipped to it. No erase is needed, since
    // PaintStatus fills the whole strip.
    InvalidateRect(CRect(0, 0, 10000, kStatusHeight), FALSE);
  }

  CFont m_fontBody;
  CFont m_fontTitle;
  CString m_status;
  CString m_typed;
  // The first line shown below the strip. Only ScrollTo changes it, so that the bar and the pixels
  // move with it.
  int m_nTopLine = 0;
};

int Usage() {
  std::fprintf(stderr, "usage: platform-demo [--headless] [--screenshot FILE.png]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    // A --screenshot without a file name after it falls through to the usage message, like an
    // unknown argument, and the exit code is 2.
    if (std::strcmp(argv[i], "--headless") == 0)
      headless = true;
    else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
      screenshot = argv[++i];
    else
      return Usage();
  }

  kel::BackendChoice choice = kel::CreateDefaultBackend(headless);
  if (!choice.headlessReason.empty())
    std::fprintf(stderr, "platform-demo: running headless (%s)\n", choice.headlessReason.c_str());
  kel::InstallBackend(std::move(choice.backend));
  CWinApp app("platform-demo");

  LPCTSTR cls =
      AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  CDemoWnd wnd;
  if (!wnd.CreateEx(0, cls, "KelGrid platform demo", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 100, 100, 520, 360, nullptr,
                    nullptr)) {
    std::fprintf(stderr, "platform-demo: cannot create the window\n");
    return 1;
  }
  app.m_pMainWnd = &wnd;
  wnd.ShowWindow(SW_SHOW);
  wnd.UpdateWindow();

  auto* headlessBackend = dynamic_cast<kel::HeadlessBackend*>(kel::CurrentBackend());
  // A null result means that another backend is installed, so the window runs interactively until
  // it is destroyed.
  if (headlessBackend == nullptr) return app.Run();

  // Headless: show that scrolling and input work, then take the picture.
  for (int i = 0; i < 3; ++i) wnd.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  headlessBackend->Click(wnd.m_hWnd, 200, 120);
  headlessBackend->Type("hello");
  headlessBackend->Pump();
  const std::string out = screenshot.empty() ? "kelgrid-demo.png" : screenshot;
  std::string error;
  // The picture is taken while the window still exists; DestroyWindow comes after it.
  if (!headlessBackend->SavePng(wnd.m_hWnd, out, &error)) {
    std::fprintf(stderr, "platform-demo: %s\n", error.c_str());
    return 1;
  }
  std::printf("platform-demo: screenshot written to %s\n", out.c_str());
  wnd.DestroyWindow();
  return 0;
}
