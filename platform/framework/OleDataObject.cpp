// A data object over a drag's data, or over a copy of the clipboard's text
// taken when it is attached, so that a paste reads one consistent text even
// if the clipboard changes meanwhile.
#include <platform/OleData.h>

#include <cstring>
#include <string>

class COleDataObject::ClipboardCopy final : public IDropData {
 public:
  explicit ClipboardCopy(std::string text) : m_text(std::move(text)) {}

  BOOL IsDataAvailable(UINT format) const override { return format == CF_TEXT ? TRUE : FALSE; }
  HGLOBAL GetGlobalData(UINT format) const override {
    if (format != CF_TEXT) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, m_text.size() + 1);
    if (block == nullptr) return nullptr;
    std::memcpy(GlobalLock(block), m_text.c_str(), m_text.size() + 1);
    GlobalUnlock(block);
    return block;
  }

 private:
  std::string m_text;
};

COleDataObject::COleDataObject() = default;

COleDataObject::~COleDataObject() = default;

void COleDataObject::Attach(const IDropData* pData) {
  Release();
  m_pData = pData;
}

BOOL COleDataObject::AttachClipboard() {
  Release();
  if (!OpenClipboard(nullptr)) return FALSE;
  // No text on the clipboard: attached, with nothing available.
  BOOL bAttached = TRUE;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    const SIZE_T size = GlobalSize(block);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes != nullptr) {
      const void* nul = std::memchr(bytes, '\0', size);
      try {
        m_pClipboard = std::make_unique<ClipboardCopy>(
            std::string(bytes, nul != nullptr ? static_cast<const char*>(nul) - bytes : size));
        m_pData = m_pClipboard.get();
      } catch (const std::bad_alloc&) {
        bAttached = FALSE;
      }
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return bAttached;
}

void COleDataObject::Release() {
  m_pData = nullptr;
  m_pClipboard.reset();
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
  return m_pData != nullptr && m_pData->IsDataAvailable(cfFormat) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const {
  return IsDataAvailable(cfFormat) ? m_pData->GetGlobalData(cfFormat) : nullptr;
}
