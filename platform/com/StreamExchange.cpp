// CStreamPropExchange: values in exchange order through IStream, and the
// in-memory stream.
#include <platform/PropExchange.h>

#include <algorithm>
#include <cstring>

const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// A damaged count must not make us allocate it up front: strings are read
// in pieces, so a short stream ends the exchange before much is held.
constexpr ULONG kStringChunk = 64 * 1024;

// Lowest byte first whatever the machine's own order, so 0x1234 in two bytes is 34 12.
void PutLE(BYTE* out, DWORD value, int nBytes) {
  for (int i = 0; i < nBytes; ++i) out[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD GetLE(const BYTE* in, int nBytes) {
  DWORD value = 0;
  // Each byte is widened to DWORD before the shift; as a plain int, a high fourth byte would run
  // into the sign bit.
  for (int i = 0; i < nBytes; ++i) value |= static_cast<DWORD>(in[i]) << (8 * i);
  return value;
}

}  // namespace

CStreamPropExchange::CStreamPropExchange(IStream* pStream, BOOL bLoading)
    : CPropExchange(bLoading), m_pStream(pStream) {
  // A null stream counts as ended from the start, which keeps ReadBytes and WriteBytes from using
  // the pointer.
  if (m_pStream == nullptr) m_bEnded = TRUE;
}

// The end is final. Values carry no names, so after a short read everything later would be taken
// from the wrong place; each further call fails at once instead.
BOOL CStreamPropExchange::ReadBytes(void* pv, ULONG cb) {
  if (m_bEnded) return FALSE;
  ULONG got = 0;
  // Success alone is not enough: a stream may return fewer bytes and still succeed, as
  // MemoryStream::Read does.
  if (FAILED(m_pStream->Read(pv, cb, &got)) || got != cb) m_bEnded = TRUE;
  return !m_bEnded;
}

BOOL CStreamPropExchange::WriteBytes(const void* pv, ULONG cb) {
  if (m_bEnded) return FALSE;
  ULONG put = 0;
  if (FAILED(m_pStream->Write(pv, cb, &put)) || put != cb) m_bEnded = TRUE;
  return !m_bEnded;
}

BOOL CStreamPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL) {
  LONG version = static_cast<LONG>(dwVersionDefault);
  BOOL ok = ExchangeProp(nullptr, VT_I4, &version);
  // A failed read still gives the caller a usable version, the default, while the return value
  // tells of the failure.
  if (m_bLoading) dwVersionLoaded = ok ? static_cast<DWORD>(version) : dwVersionDefault;
  m_dwVersion = m_bLoading ? dwVersionLoaded : dwVersionDefault;
  return ok;
}

// Name and default are ignored; only order counts, so loading must ask for the same types in the
// same order as saving did. When a load fails, the target keeps its value.
BOOL CStreamPropExchange::ExchangeProp(LPCTSTR, VARTYPE vtProp, void* pvProp, const void*) {
  if (pvProp == nullptr || m_bEnded) return FALSE;
  return m_bLoading ? ReadValue(vtProp, pvProp) : WriteValue(vtProp, pvProp);
}

BOOL CStreamPropExchange::ReadValue(VARTYPE vtProp, void* pvProp) {
  BYTE bytes[4];
  switch (vtProp) {
    case VT_BOOL:
      // A BOOL takes one byte in the stream, and any nonzero byte loads as 1.
      if (!ReadBytes(bytes, 1)) return FALSE;
      *static_cast<BOOL*>(pvProp) = bytes[0] != 0;
      return TRUE;
    case VT_I2:
      // The bytes FE FF make 0xFFFE, which the cast to SHORT turns into -2.
      if (!ReadBytes(bytes, 2)) return FALSE;
      *static_cast<SHORT*>(pvProp) = static_cast<SHORT>(GetLE(bytes, 2));
      return TRUE;
    case VT_I4:
      if (!ReadBytes(bytes, 4)) return FALSE;
      *static_cast<LONG*>(pvProp) = static_cast<LONG>(GetLE(bytes, 4));
      return TRUE;
    case VT_BSTR: {
      // A string is a four-byte length and then that many bytes with no terminator; length 0 skips
      // the loop and gives an empty string.
      if (!ReadBytes(bytes, 4)) return FALSE;
      DWORD remaining = GetLE(bytes, 4);
      CString text;
      std::vector<char> chunk;
      while (remaining > 0) {
        // A length of 150000 is read as 65536, 65536 and 18928 bytes.
        ULONG n = std::min<ULONG>(remaining, kStringChunk);
        chunk.resize(n);
        // The pieces gather in a local string, so a stream that ends halfway leaves the property
        // unchanged.
        if (!ReadBytes(chunk.data(), n)) return FALSE;
        text.Append(chunk.data(), static_cast<int>(n));
        remaining -= n;
      }
      *static_cast<CString*>(pvProp) = text;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL CStreamPropExchange::WriteValue(VARTYPE vtProp, const void* pvProp) {
  BYTE bytes[4];
  switch (vtProp) {
    case VT_BOOL:
      bytes[0] = *static_cast<const BOOL*>(pvProp) ? 1 : 0;
      return WriteBytes(bytes, 1);
    case VT_I2:
      PutLE(bytes, static_cast<WORD>(*static_cast<const SHORT*>(pvProp)), 2);
      return WriteBytes(bytes, 2);
    case VT_I4:
      PutLE(bytes, static_cast<DWORD>(*static_cast<const LONG*>(pvProp)), 4);
      return WriteBytes(bytes, 4);
    case VT_BSTR: {
      const CString& text = *static_cast<const CString*>(pvProp);
      PutLE(bytes, static_cast<DWORD>(text.GetLength()), 4);
      // "ab" is written as 02 00 00 00 61 62. The length is explicit, so zero bytes inside the
      // text survive.
      return WriteBytes(bytes, 4) && WriteBytes(text.GetString(), static_cast<ULONG>(text.GetLength()));
    }
    // An unsupported type moves no bytes and does not end the exchange, so the values after it
    // still line up.
    default:
      return FALSE;
  }
}

namespace kel {

HRESULT MemoryStream::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = riid == IID_IUnknown || riid == IID_IStream ? static_cast<IStream*>(this) : nullptr;
  return *ppv != nullptr ? S_OK : E_NOINTERFACE;
}

HRESULT MemoryStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pv == nullptr && cb > 0) return E_POINTER;
  // The inner min keeps the subtraction from wrapping if the position lies past the end. With 10
  // bytes, position 8 and 4 asked for, 2 are read and the result is still S_OK; only pcbRead shows
  // the difference.
  std::size_t n = std::min<std::size_t>(cb, m_bytes.size() - std::min(m_nPos, m_bytes.size()));
  if (n > 0) std::memcpy(pv, m_bytes.data() + m_nPos, n);
  m_nPos += n;
  if (pcbRead != nullptr) *pcbRead = static_cast<ULONG>(n);
  return S_OK;
}

HRESULT MemoryStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
  if (pv == nullptr && cb > 0) return E_POINTER;
  // Writing overwrites from the position and grows the buffer only for what sticks out: 10 bytes,
  // position 8 and 4 more give 12.
  if (m_bytes.size() < m_nPos + cb) m_bytes.resize(m_nPos + cb);
  if (cb > 0) std::memcpy(m_bytes.data() + m_nPos, pv, cb);
  m_nPos += cb;
  if (pcbWritten != nullptr) *pcbWritten = cb;
  return S_OK;
}

void MemoryStream::Truncate(std::size_t n) {
  if (n < m_bytes.size()) m_bytes.resize(n);
  // The position is pulled back to the new end, so the next write leaves no gap. Cutting to 5
  // bytes moves position 8 to 5; an n beyond the size changes nothing.
  m_nPos = std::min(m_nPos, m_bytes.size());
}

}  // namespace kel
