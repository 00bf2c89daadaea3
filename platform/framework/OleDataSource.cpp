// The clipboard carries text only, and copies it when it is set: the source
// has done its work once its blocks are handed over, so the clipboard's
// ownership of it ends at once.
#include <platform/OleData.h>

const CRuntimeClass COleDataSource::classCOleDataSource =
    kel::DynamicClass<COleDataSource>("COleDataSource", &CCmdTarget::classCCmdTarget);

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal) {
  auto [it, inserted] = m_cache.emplace(cfFormat, hGlobal);
  if (inserted) return;
  if (it->second != hGlobal) GlobalFree(it->second);
  it->second = hGlobal;
}

void COleDataSource::Empty() {
  for (const auto& [format, block] : m_cache)
    if (block != nullptr) GlobalFree(block);
  m_cache.clear();
}

BOOL COleDataSource::SetClipboard() {
  // Only what the clipboard can carry is offered; checked before the
  // clipboard is emptied, so that a failure leaves it as it was.
  auto text = m_cache.find(CF_TEXT);
  const bool offerText = text != m_cache.end() && text->second != nullptr && GlobalLock(text->second) != nullptr;
  if (offerText) GlobalUnlock(text->second);

  BOOL bDone = FALSE;
  if (offerText && OpenClipboard(nullptr)) {
    if (EmptyClipboard() && SetClipboardData(CF_TEXT, text->second) != nullptr) {
      text->second = nullptr;  // the clipboard has freed it
      bDone = TRUE;
    }
    CloseClipboard();
  }
  delete this;
  return bDone;
}
