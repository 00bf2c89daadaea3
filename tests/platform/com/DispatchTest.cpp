// A dispatch class with a typed map, driven through IDispatch as a host
// would: by name and by number, with coercion and the DISP_E_ failures.
#include <platform/DispatchMap.h>

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

// Offers plain members, accessor pairs and methods under fixed dispatch numbers. The tests call it
// through IDispatch and then read its fields directly, to see what reached the C++ side and what
// did not.
class CTestAutomation : public kel::DispatchObject {
 public:
  SHORT m_numRows = 5;
  BOOL m_bFixed = TRUE;
  CString m_strTitle = "grid";
  int m_nRowsChanged = 0;
  LONG m_lastProduct = 0;

  // Counts notifications, so a test can see that a refused put does not report a change.
  void OnNumRowsChanged() { ++m_nRowsChanged; }
  LONG GetReadyState() const { return 1; }
  SHORT GetLength(LPCTSTR text) { return static_cast<SHORT>(CString(text).GetLength()); }
  // Returns a new BSTR that ends up in the caller's result VARIANT, which the tests release with
  // VariantClear.
  BSTR Join(SHORT a, const CString& b, BOOL c) {
    CString s;
    s.Format("%d|%s|%d", a, b.GetString(), c);
    return kel::AllocSysString(s);
  }
  // Keeping the product lets a test prove that a call with a bad argument never got here: the
  // field is still 0.
  LONG Multiply(SHORT a, LONG b) { return m_lastProduct = a * b; }
  // The code and the text come back to the caller in EXCEPINFO, with DISP_E_EXCEPTION as the
  // result.
  void Fail() { AfxThrowOleDispatchException(static_cast<WORD>(7), "no cell there"); }
  SHORT m_nHeight = 19;
  SHORT GetHeight() const { return m_nHeight; }
  // A negative height is ignored without an error, so the put still returns S_OK and the old value
  // stays.
  void SetHeight(SHORT n) { m_nHeight = n < 0 ? m_nHeight : n; }
  VARTYPE m_lastType = VT_EMPTY;
  void Inspect(const VARIANT& v) { m_lastType = v.vt; }
  // More arguments than a call keeps without allocating.
  LONG SumAndLength(SHORT a, SHORT b, SHORT c, SHORT d, SHORT e, SHORT f, SHORT g, SHORT h, LPCTSTR tail) {
    return a + b + c + d + e + f + g + h + static_cast<LONG>(std::strlen(tail));
  }

  // The map is built on the first call and shared by all instances. Order matters as well as the
  // numbers: the type information lists properties and functions in map order, and
  // TypeInfoDescribesTheMap asks for them by index.
  const kel::DispatchMap* GetDispatchMap() const override {
    // The first VT_ of an entry is the type of the property or the return value; the others are
    // parameter types, in C++ order. Arguments are coerced to these types, so they have to fit the
    // member's signature.
    static const kel::DispatchMap map = kel::DispatchMap::Of<CTestAutomation, kel::DispatchObject>(
        DispPropertyNotify<VT_I2>("NumRows", 1, &CTestAutomation::m_numRows, &CTestAutomation::OnNumRowsChanged),
        DispProperty<VT_BOOL>("ColZeroIsFixed", 2, &CTestAutomation::m_bFixed),
        DispProperty<VT_BSTR>("Title", 3, &CTestAutomation::m_strTitle),
        DispFunction<VT_I2, VT_BSTR>("GetLength", 4, &CTestAutomation::GetLength, {"Text"}),
        DispFunction<VT_BSTR, VT_I2, VT_BSTR, VT_BOOL>("Join", 5, &CTestAutomation::Join, {"A", "B", "C"}),
        DispFunction<VT_I4, VT_I2, VT_I4>("Multiply", 6, &CTestAutomation::Multiply, {"Row", "Col"}),
        DispFunction<VT_EMPTY>("Fail", 7, &CTestAutomation::Fail),
        DispPropertyEx<VT_I4>("ReadyState", DISPID_READYSTATE, &CTestAutomation::GetReadyState),
        DispPropertyEx<VT_I2>("FixedColHeight", 8, &CTestAutomation::GetHeight, &CTestAutomation::SetHeight),
        DispFunction<VT_EMPTY, VT_VARIANT>("Inspect", 9, &CTestAutomation::Inspect, {"Value"}),
        DispFunction<VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR>(
            "SumAndLength", 10, &CTestAutomation::SumAndLength));
    return &map;
  }
};

VARIANT I2(SHORT v) {
  VARIANT x{};
  x.vt = VT_I2;
  x.iVal = v;
  return x;
}
VARIANT I4(LONG v) {
  VARIANT x{};
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}
// VARIANT_TRUE is -1, not 1, which shows when a boolean is coerced to a number.
VARIANT Bool(bool v) {
  VARIANT x{};
  x.vt = VT_BOOL;
  x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return x;
}
// The VARIANT owns its BSTR. Passing it to Call hands it over to the fixture, which frees it in
// TearDown.
VARIANT Str(const char* s) {
  VARIANT x{};
  x.vt = VT_BSTR;
  x.bstrVal = SysAllocString(s);
  return x;
}

// Calls like a host: arguments given in order, passed reversed.
class DispatchTest : public ::testing::Test {
 protected:
  // Frees the BSTRs of all arguments passed to Call. VariantClear leaves the data behind a
  // VT_BYREF argument alone, so that stays with the test that made it.
  void TearDown() override {
    for (VARIANT& v : m_owned) VariantClear(&v);
  }

  // Reverses the arguments, as rgvarg expects: {A, B, C} is passed with C at index 0, so argErr
  // counts from the last argument. The copies are shallow, and m_owned keeps one of each so that a
  // BSTR is freed once.
  HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result = nullptr, UINT* argErr = nullptr) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    for (const VARIANT& v : args) m_owned.push_back(v);
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS dp{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // In a put the new value travels as a named argument with the ID DISPID_PROPERTYPUT. The
    // variable put is declared outside this block because Invoke reads it through the pointer.
    if (flags == DISPATCH_PROPERTYPUT) {
      dp.rgdispidNamedArgs = &put;
      dp.cNamedArgs = 1;
    }
    UINT dummy = 0;
    return m_disp->Invoke(id, GUID_NULL, 0, flags, &dp, result, nullptr, argErr ? argErr : &dummy);
  }
  DISPID IdOf(const char* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    EXPECT_EQ(S_OK, m_disp->GetIDsOfNames(GUID_NULL, names, 1, 0, &id));
    return id;
  }

  CTestAutomation m_obj;
  // Must stay below m_obj, since members are initialised in declaration order. The pointer is
  // never released here; m_obj is a plain member and lives as long as the fixture.
  IDispatch* m_disp = m_obj.GetIDispatch(FALSE);
  std::vector<VARIANT> m_owned;
};

TEST_F(DispatchTest, PropertiesByNameAndNumber) {
  EXPECT_EQ(1, IdOf("NumRows"));
  // Names are matched without regard to case.
  EXPECT_EQ(1, IdOf("numrows"));
  EXPECT_EQ(DISPID_READYSTATE, IdOf("READYSTATE"));

  VARIANT r{};
  ASSERT_EQ(S_OK, Call(IdOf("nUmRoWs"), DISPATCH_PROPERTYGET, {}, &r));
  EXPECT_EQ(VT_I2, r.vt);
  EXPECT_EQ(5, r.iVal);

  ASSERT_EQ(S_OK, Call(1, DISPATCH_PROPERTYPUT, {I2(8)}));
  EXPECT_EQ(8, m_obj.m_numRows);
  EXPECT_EQ(1, m_obj.m_nRowsChanged);

  ASSERT_EQ(S_OK, Call(2, DISPATCH_PROPERTYGET, {}, &r));
  EXPECT_EQ(VT_BOOL, r.vt);
  // The member holds TRUE, which is 1, and goes out as VARIANT_TRUE, which is -1.
  EXPECT_EQ(VARIANT_TRUE, r.boolVal);
  ASSERT_EQ(S_OK, Call(2, DISPATCH_PROPERTYPUT, {Bool(false)}));
  EXPECT_EQ(FALSE, m_obj.m_bFixed);

  ASSERT_EQ(S_OK, Call(3, DISPATCH_PROPERTYPUT, {Str("trailing  \n")}));
  EXPECT_EQ(CString("trailing  \n"), m_obj.m_strTitle);
  // Some hosts can't tell a property read from a call without arguments and set both flags; the
  // property must answer that too.
  ASSERT_EQ(S_OK, Call(3, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, &r));
  ASSERT_EQ(VT_BSTR, r.vt);
  EXPECT_EQ(CString("trailing  \n"), kel::StringFromBSTR(r.bstrVal));
  VariantClear(&r);
}

TEST_F(DispatchTest, PutCoercesToTheDeclaredType) {
  struct Case {
    VARIANT value;
    HRESULT hr;
    SHORT rows;
  };
  // Spaces around a number are accepted, and true becomes -1. 70000 is above the SHORT limit of
  // 32767, so it overflows. After a failure the rows keep their starting value of 5.
  std::vector<Case> cases = {
      {I4(12), S_OK, 12},
      {Str(" 7 "), S_OK, 7},
      {Bool(true), S_OK, -1},
      {I4(70000), DISP_E_OVERFLOW, 5},
      {Str("abc"), DISP_E_TYPEMISMATCH, 5},
      {Str(""), DISP_E_TYPEMISMATCH, 5},
  };
  for (const Case& c : cases) {
    m_obj.m_numRows = 5;
    m_obj.m_nRowsChanged = 0;
    // Starts at a value Invoke would not report, so the 0 expected after a failure must have been
    // written by the call.
    UINT argErr = 99;
    EXPECT_EQ(c.hr, Call(1, DISPATCH_PROPERTYPUT, {c.value}, nullptr, &argErr));
    EXPECT_EQ(c.rows, m_obj.m_numRows);
    EXPECT_EQ(c.hr == S_OK ? 1 : 0, m_obj.m_nRowsChanged);
    if (c.hr != S_OK) {
      EXPECT_EQ(0u, argErr);
    }
  }
}

TEST_F(DispatchTest, MethodsTakeReversedArgumentsAndCoerceThem) {
  VARIANT r{};
  // I4 where I2 is declared, I2 where BSTR is, BSTR "True" where BOOL is.
  ASSERT_EQ(S_OK, Call(IdOf("join"), DISPATCH_METHOD, {I4(3), I2(42), Str("True")}, &r));
  ASSERT_EQ(VT_BSTR, r.vt);
  // "True" became TRUE, which Join prints as 1.
  EXPECT_EQ(CString("3|42|1"), kel::StringFromBSTR(r.bstrVal));
  VariantClear(&r);

  ASSERT_EQ(S_OK, Call(6, DISPATCH_METHOD, {Str("6"), I2(7)}, &r));
  EXPECT_EQ(VT_I4, r.vt);
  EXPECT_EQ(42, r.lVal);

  ASSERT_EQ(S_OK, Call(4, DISPATCH_METHOD, {Str("héllo")}, &r));
  EXPECT_EQ(VT_I2, r.vt);
  // The é takes two bytes and the other four letters one each, which makes 6.
  EXPECT_EQ(6, r.iVal);  // bytes of UTF-8
}

TEST_F(DispatchTest, CallFailuresGiveDispatchCodes) {
  UINT argErr = 99;
  // Second argument (index 0 in rgvarg) cannot become a VT_I4.
  EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(6, DISPATCH_METHOD, {I2(1), Str("abc")}, nullptr, &argErr));
  EXPECT_EQ(0u, argErr);
  // The first of two arguments sits at index 1 of the reversed array.
  EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(6, DISPATCH_METHOD, {Str("x"), I2(1)}, nullptr, &argErr));
  EXPECT_EQ(1u, argErr);
  // Both failed calls stopped during coercion, before Multiply ran.
  EXPECT_EQ(0, m_obj.m_lastProduct);

  // The argument count must match exactly: too few, too many, and an argument to a plain property
  // read all fail.
  EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(6, DISPATCH_METHOD, {I2(1)}));
  EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(6, DISPATCH_METHOD, {I2(1), I2(2), I2(3)}));
  EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(1, DISPATCH_PROPERTYGET, {I2(1)}));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(99, DISPATCH_METHOD, {}));
  // Number 6 exists, but as a method, so it has nothing to offer a put.
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(6, DISPATCH_PROPERTYPUT, {I2(1)}));

  LPOLESTR names[] = {const_cast<LPOLESTR>("NoSuchMember")};
  DISPID id = 0;
  EXPECT_EQ(DISP_E_UNKNOWNNAME, m_disp->GetIDsOfNames(GUID_NULL, names, 1, 0, &id));
  EXPECT_EQ(DISPID_UNKNOWN, id);
}

TEST_F(DispatchTest, AccessorPropertiesVariantAndByRefArguments) {
  VARIANT r{};
  ASSERT_EQ(S_OK, Call(8, DISPATCH_PROPERTYPUT, {Str("25")}));
  EXPECT_EQ(25, m_obj.m_nHeight);
  ASSERT_EQ(S_OK, Call(8, DISPATCH_PROPERTYPUT, {I2(-4)}));  // the setter keeps the old height
  ASSERT_EQ(S_OK, Call(8, DISPATCH_PROPERTYGET, {}, &r));
  EXPECT_EQ(25, r.iVal);

  // A VT_VARIANT parameter arrives as given; a by-reference one is read
  // through its pointer.
  ASSERT_EQ(S_OK, Call(9, DISPATCH_METHOD, {Bool(true)}));
  EXPECT_EQ(VT_BOOL, m_obj.m_lastType);
  SHORT rows = 11;
  VARIANT byRef{};
  byRef.vt = VT_BYREF | VT_I2;
  byRef.piVal = &rows;
  ASSERT_EQ(S_OK, Call(1, DISPATCH_PROPERTYPUT, {byRef}));
  EXPECT_EQ(11, m_obj.m_numRows);
}

// Text arguments as the caller passed them: a NULL BSTR reads as "" for an
// LPCTSTR and a CString parameter alike, a text parameter ends at the
// first NUL, a by-reference BSTR is read through its pointer, the caller's
// BSTRs stay the caller's (freed once, by it), and calls alternate between
// members.
TEST_F(DispatchTest, TextArgumentsReachTheMethodAsTheCallerPassedThem) {
  VARIANT r{};
  VARIANT null{};
  null.vt = VT_BSTR;
  null.bstrVal = nullptr;
  ASSERT_EQ(S_OK, Call(4, DISPATCH_METHOD, {null}, &r));
  EXPECT_EQ(0, r.iVal);
  ASSERT_EQ(S_OK, Call(5, DISPATCH_METHOD, {I2(1), null, Bool(false)}, &r));
  EXPECT_EQ(CString("1||0"), kel::StringFromBSTR(r.bstrVal));
  VariantClear(&r);

  VARIANT withNul{};
  withNul.vt = VT_BSTR;
  // The BSTR holds five characters with a NUL in the middle; GetLength sees only "ab" and returns
  // 2.
  withNul.bstrVal = SysAllocStringLen("ab\0cd", 5);
  ASSERT_EQ(S_OK, Call(4, DISPATCH_METHOD, {withNul}, &r));
  EXPECT_EQ(2, r.iVal);

  BSTR text = SysAllocString("four");
  VARIANT byRef{};
  byRef.vt = VT_BYREF | VT_BSTR;
  // The argument points at the local text, which therefore has to stay alive until the last call
  // that uses it.
  byRef.pbstrVal = &text;
  ASSERT_EQ(S_OK, Call(4, DISPATCH_METHOD, {byRef}, &r));
  EXPECT_EQ(4, r.iVal);
  ASSERT_EQ(S_OK, Call(6, DISPATCH_METHOD, {I2(6), I4(7)}, &r));
  EXPECT_EQ(42, r.lVal);
  // The same call again after one to another member, to show that nothing is left over from the
  // calls before.
  ASSERT_EQ(S_OK, Call(4, DISPATCH_METHOD, {byRef}, &r));
  EXPECT_EQ(4, r.iVal);
  EXPECT_EQ(CString("four"), kel::StringFromBSTR(text));
  SysFreeString(text);

  // Nine arguments, the last a text coerced from a number.
  ASSERT_EQ(S_OK, Call(10, DISPATCH_METHOD, {I2(1), I2(2), I2(3), I2(4), I2(5), I2(6), I2(7), I4(8), I2(123)}, &r));
  EXPECT_EQ(VT_I4, r.vt);
  // 1 to 8 add up to 36, and 123 arrives as the text "123" with a length of 3.
  EXPECT_EQ(36 + 3, r.lVal);
  UINT argErr = 99;
  EXPECT_EQ(
      DISP_E_TYPEMISMATCH,
      Call(10, DISPATCH_METHOD, {I2(1), I2(2), I2(3), I2(4), I2(5), I2(6), I2(7), Str("x"), I2(1)}, nullptr, &argErr));
  // The eighth of nine arguments is the bad one; reversed, it has index 1.
  EXPECT_EQ(1u, argErr);
}

TEST_F(DispatchTest, ReadOnlyPropertyRefusesPut) {
  VARIANT r{};
  ASSERT_EQ(S_OK, Call(DISPID_READYSTATE, DISPATCH_PROPERTYGET, {}, &r));
  EXPECT_EQ(VT_I4, r.vt);
  EXPECT_EQ(1, r.lVal);
  // The map entry for ReadyState names no setter.
  EXPECT_EQ(CTL_E_SETNOTSUPPORTED, Call(DISPID_READYSTATE, DISPATCH_PROPERTYPUT, {I4(4)}));
}

TEST_F(DispatchTest, ParameterNamesAndExceptions) {
  // The first name is the member and the rest are its parameters, whose IDs are their declared
  // positions: Row is 0 and Col is 1, in whatever order they are asked for. One unknown name fails
  // the call, but the others are still filled in.
  LPOLESTR names[] = {const_cast<LPOLESTR>("multiply"), const_cast<LPOLESTR>("COL"), const_cast<LPOLESTR>("row"),
                      const_cast<LPOLESTR>("nope")};
  DISPID ids[4] = {};
  EXPECT_EQ(DISP_E_UNKNOWNNAME, m_disp->GetIDsOfNames(GUID_NULL, names, 4, 0, ids));
  EXPECT_EQ(6, ids[0]);
  EXPECT_EQ(1, ids[1]);
  EXPECT_EQ(0, ids[2]);
  EXPECT_EQ(DISPID_UNKNOWN, ids[3]);

  EXCEPINFO info{};
  DISPPARAMS none{};
  EXPECT_EQ(DISP_E_EXCEPTION, m_disp->Invoke(7, GUID_NULL, 0, DISPATCH_METHOD, &none, nullptr, &info, nullptr));
  EXPECT_EQ(7, info.wCode);
  EXPECT_EQ(CString("no cell there"), kel::StringFromBSTR(info.bstrDescription));
  // The description belongs to the caller once Invoke has returned.
  SysFreeString(info.bstrDescription);
}

TEST_F(DispatchTest, TypeInfoDescribesTheMap) {
  UINT count = 0;
  ASSERT_EQ(S_OK, m_disp->GetTypeInfoCount(&count));
  EXPECT_EQ(1u, count);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(S_OK, m_disp->GetTypeInfo(0, 0, &info));
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(S_OK, info->GetTypeAttr(&attr));
  EXPECT_EQ(TKIND_DISPATCH, attr->typekind);
  EXPECT_EQ(5, attr->cVars);   // NumRows, ColZeroIsFixed, Title, ReadyState, FixedColHeight
  EXPECT_EQ(6, attr->cFuncs);  // GetLength, Join, Multiply, Fail, Inspect, SumAndLength
  info->ReleaseTypeAttr(attr);

  VARDESC* var = nullptr;
  // Variables are indexed among the properties alone, from 0, so 3 is ReadyState; without a setter
  // it is marked read-only.
  ASSERT_EQ(S_OK, info->GetVarDesc(3, &var));
  EXPECT_EQ(DISPID_READYSTATE, var->memid);
  EXPECT_EQ(VARFLAG_FREADONLY, var->wVarFlags);
  info->ReleaseVarDesc(var);

  FUNCDESC* func = nullptr;
  // Functions have their own index: 0 is GetLength and 1 is Join.
  ASSERT_EQ(S_OK, info->GetFuncDesc(1, &func));
  EXPECT_EQ(5, func->memid);
  EXPECT_EQ(VT_BSTR, func->vtReturn);
  // Has to be fatal, because the lines below index the parameter array.
  ASSERT_EQ(3, func->cParams);
  EXPECT_EQ(VT_I2, func->lprgvtParams[0]);
  EXPECT_EQ(VT_BOOL, func->lprgvtParams[2]);
  info->ReleaseFuncDesc(func);

  BSTR names[4] = {};
  UINT got = 0;
  // Here 6 is the member's dispatch number, not an index. The member's name comes first, then Row
  // and Col, so three of the four slots are filled.
  ASSERT_EQ(S_OK, info->GetNames(6, names, 4, &got));
  ASSERT_EQ(3u, got);
  EXPECT_EQ(CString("Multiply"), kel::StringFromBSTR(names[0]));
  EXPECT_EQ(CString("Col"), kel::StringFromBSTR(names[2]));
  for (UINT i = 0; i < got; ++i) SysFreeString(names[i]);
  EXPECT_EQ(0u, info->Release());
}

}  // namespace
