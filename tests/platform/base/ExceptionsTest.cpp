/*
 * Checks how the platform's exceptions are thrown, described and disposed of. The fixture installs
 * a reporter that records its arguments in two globals, so ReportError can be tested without
 * showing anything. The cases then catch by base class pointer and compare the recorded text.
 */
#include <platform/Exceptions.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_reported;
UINT g_reportedType = 0;

int RecordReport(const char* text, UINT nType) {
  g_reported = text;
  g_reportedType = nType;
  // An arbitrary answer that ReportError must hand back unchanged to its caller.
  return 6;
}

class ExceptionsTest : public testing::Test {
 protected:
  void SetUp() override { kel::SetExceptionReporter(&RecordReport); }
  void TearDown() override { kel::SetExceptionReporter(nullptr); }
};

TEST_F(ExceptionsTest, ThrownAsPointersAndReportedThroughTheHook) {
  struct Case {
    void (*raise)();
    const CRuntimeClass* cls;
    const char* message;
  } cases[] = {
      {&AfxThrowMemoryException, &CMemoryException::classCMemoryException, "Out of memory."},
      {&AfxThrowResourceException, &CResourceException::classCResourceException,
       "A required resource was unavailable."},
      {&AfxThrowNotSupportedException, &CNotSupportedException::classCNotSupportedException,
       "An unsupported operation was attempted."},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "nothing thrown";
    } catch (CException* e) {
      EXPECT_TRUE(e->IsKindOf(c.cls));
      EXPECT_EQ(e->ReportError(0x30), 6);
      EXPECT_EQ(g_reported, c.message);
      EXPECT_EQ(g_reportedType, 0x30u);
      e->Delete();
    }
  }
}

TEST_F(ExceptionsTest, MessagesAreTruncatedSafelyAndOwnedOnesAreFreed) {
  char small[4] = "xyz";
  CMemoryException* e = new CMemoryException();
  // Four bytes hold three characters and the final zero, so "Out of memory." is cut to "Out".
  EXPECT_TRUE(e->GetErrorMessage(small, sizeof small));
  EXPECT_STREQ(small, "Out");
  e->Delete();  // heap-made: freed (the sanitizer build checks there is no leak)

  CException plain;
  // The base class has no message: the call returns false and empties the buffer, and ReportError
  // falls back to a general text.
  EXPECT_FALSE(plain.GetErrorMessage(small, sizeof small));
  EXPECT_STREQ(small, "");
  plain.ReportError();
  EXPECT_EQ(g_reported, "No error message is available.");
}

TEST_F(ExceptionsTest, GuardAllocationMapsBadAllocToTheMemoryException) {
  EXPECT_THROW(kel::GuardAllocation([]() -> int { throw std::bad_alloc(); }), CMemoryException*);
  EXPECT_EQ(kel::GuardAllocation([] { return 5; }), 5);
}

}  // namespace
