// One exchange routine against the three stores: bag and stream round
// trips, missing keys, a cut-off stream, reset defaults.
#include <platform/PropExchange.h>

#include <gtest/gtest.h>

namespace {

// A small control-like record with keys with and without defaults.
struct Record {
  DWORD dwVersion = 0;
  BOOL bFixed = FALSE;
  SHORT nRows = -1;
  LONG lWidth = -1;
  CString strHeading = "untouched";
  CString strTitle = "untouched";
  int nCalls = 0;  // how many exchanges returned TRUE

  void Exchange(CPropExchange* pPX) {
    pPX->ExchangeVersion(dwVersion, 0x00010000, TRUE);
    nCalls += PX_Bool(pPX, "ColZeroIsFixed", bFixed, TRUE);
    nCalls += PX_Short(pPX, "NumRows", nRows, 5);
    nCalls += PX_Long(pPX, "Width", lWidth);
    nCalls += PX_String(pPX, "Heading", strHeading);
    nCalls += PX_String(pPX, "Title", strTitle, CString("Grid"));
  }
};

Record Sample() {
  Record r;
  r.bFixed = FALSE;
  r.nRows = -7;
  r.lWidth = 70000;
  r.strHeading = "Spouse  \nline two";
  r.strTitle = "";
  return r;
}

void ExpectSame(const Record& a, const Record& b) {
  EXPECT_EQ(a.bFixed, b.bFixed);
  EXPECT_EQ(a.nRows, b.nRows);
  EXPECT_EQ(a.lWidth, b.lWidth);
  EXPECT_EQ(a.strHeading, b.strHeading);
  EXPECT_EQ(a.strTitle, b.strTitle);
}

TEST(PropExchange, PropertyBagRoundTripKeepsTextByteForByte) {
  Record saved = Sample();
  kel::PropertyBag bag;
  CPropbagPropExchange save(&bag, FALSE);
  EXPECT_FALSE(save.IsSequential());
  saved.Exchange(&save);
  ASSERT_EQ(6, bag.GetCount());
  EXPECT_EQ(CString("_Version"), bag.GetName(0));
  EXPECT_EQ(CString("ColZeroIsFixed"), bag.GetName(1));
  EXPECT_EQ(VT_BOOL, bag.GetValue(1).vt);
  EXPECT_EQ(VT_I2, bag.GetValue(2).vt);

  Record loaded;
  CPropbagPropExchange load(&bag, TRUE);
  EXPECT_TRUE(load.IsLoading());
  loaded.Exchange(&load);
  ExpectSame(saved, loaded);
  EXPECT_EQ(0x00010000u, loaded.dwVersion);
  EXPECT_EQ(5, loaded.nCalls);
}

TEST(PropExchange, BagCoercesStoredTextAndMatchesNamesExactly) {
  // What a form file gives: numbers and booleans as written, keys verbatim.
  kel::PropertyBag bag;
  VARIANT v{};
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString("12");
  bag.Write("NumRows", &v);
  VariantClear(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString("False");
  bag.Write("ColZeroIsFixed", &v);
  VariantClear(&v);
  v.vt = VT_I4;
  v.lVal = 3;
  bag.Write("width", &v);  // not "Width"

  Record r;
  CPropbagPropExchange load(&bag, TRUE);
  r.Exchange(&load);
  EXPECT_EQ(12, r.nRows);
  EXPECT_EQ(FALSE, r.bFixed);
  EXPECT_EQ(-1, r.lWidth);                        // missing, no default: unchanged
  EXPECT_EQ(CString("untouched"), r.strHeading);  // same
  EXPECT_EQ(CString("Grid"), r.strTitle);         // missing: default
  EXPECT_EQ(0x00010000u, r.dwVersion);            // no version stored: the default
}

TEST(PropExchange, StreamRoundTripAndEncoding) {
  Record saved = Sample();
  kel::MemoryStream stream;
  CStreamPropExchange save(&stream, FALSE);
  EXPECT_TRUE(save.IsSequential());
  saved.Exchange(&save);
  // version 4, bool 1, short 2, long 4, strings 4 + 17 and 4 + 0
  const std::vector<BYTE>& bytes = stream.GetBytes();
  ASSERT_EQ(4u + 1 + 2 + 4 + 4 + 17 + 4, bytes.size());
  EXPECT_EQ((std::vector<BYTE>{0x00, 0x00, 0x01, 0x00, 0x00, 0xF9, 0xFF}),
            std::vector<BYTE>(bytes.begin(), bytes.begin() + 7));

  stream.Rewind();
  Record loaded;
  CStreamPropExchange load(&stream, TRUE);
  loaded.Exchange(&load);
  ExpectSame(saved, loaded);
  EXPECT_FALSE(load.HasEnded());
}

TEST(PropExchange, CutOffStreamKeepsWhatWasReadAndStops) {
  Record saved = Sample();
  kel::MemoryStream full;
  CStreamPropExchange save(&full, FALSE);
  saved.Exchange(&save);

  // Cut inside the heading's bytes: version, bool, short and long survive.
  kel::MemoryStream cut(full.GetBytes());
  cut.Truncate(4 + 1 + 2 + 4 + 4 + 5);
  Record loaded;
  CStreamPropExchange load(&cut, TRUE);
  loaded.Exchange(&load);
  EXPECT_TRUE(load.HasEnded());
  EXPECT_EQ(saved.nRows, loaded.nRows);
  EXPECT_EQ(saved.lWidth, loaded.lWidth);
  EXPECT_EQ(CString("untouched"), loaded.strHeading);
  EXPECT_EQ(CString("untouched"), loaded.strTitle);  // not even its default
  EXPECT_EQ(3, loaded.nCalls);
  EXPECT_FALSE(PX_Short(&load, "NumRows", loaded.nRows, 9));
  EXPECT_EQ(saved.nRows, loaded.nRows);

  // A count far beyond the data ends the exchange without holding it.
  kel::MemoryStream huge(std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'});
  CStreamPropExchange loadHuge(&huge, TRUE);
  CString text = "kept";
  EXPECT_FALSE(PX_String(&loadHuge, "X", text));
  EXPECT_EQ(CString("kept"), text);
}

TEST(PropExchange, ResetAssignsDefaultsOnly) {
  Record r = Sample();
  CResetPropExchange reset;
  EXPECT_TRUE(reset.IsLoading());
  EXPECT_FALSE(reset.IsSequential());
  r.Exchange(&reset);
  EXPECT_EQ(TRUE, r.bFixed);
  EXPECT_EQ(5, r.nRows);
  EXPECT_EQ(70000, r.lWidth);
  EXPECT_EQ(CString("Spouse  \nline two"), r.strHeading);
  EXPECT_EQ(CString("Grid"), r.strTitle);
  EXPECT_EQ(0x00010000u, r.dwVersion);
}

}  // namespace
