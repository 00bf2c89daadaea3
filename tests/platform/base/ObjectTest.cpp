/*
 * Builds a small class hierarchy with hand-written run-time class records, then checks their
 * contents, the ancestry queries and object creation. Each record points to its base's record, so
 * a chain runs from CBox through CShape to CObject. The virtual GetRuntimeClass leads from an
 * object to its record, and a class that doesn't override it answers as its base.
 */
#include <platform/Array.h>
#include <platform/Object.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject {
 public:
  static const CRuntimeClass classCShape;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCShape; }
};

class CBox : public CShape {
 public:
  static const CRuntimeClass classCBox;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCBox; }
  int m_nSide = 4;

 protected:
  // The constructor is protected, so kel::DynamicCreator needs friendship to construct a CBox for
  // CreateObject.
  friend struct kel::DynamicCreator<CBox>;
  CBox() = default;
};

// No run-time class of its own: it reports its base's.
class CPlainBox : public CShape {};

// DynamicClass leaves the creation function null, so CShape supports type queries but CreateObject
// returns null for it. DynCreateClass on the next line supplies one for CBox.
const CRuntimeClass CShape::classCShape = kel::DynamicClass<CShape>("CShape", &CObject::classCObject);
const CRuntimeClass CBox::classCBox = kel::DynCreateClass<CBox>("CBox", &CShape::classCShape);

TEST(RuntimeClassTest, RecordsDescribeTheClass) {
  EXPECT_STREQ(CBox::classCBox.m_lpszClassName, "CBox");
  EXPECT_EQ(CBox::classCBox.m_nObjectSize, static_cast<int>(sizeof(CBox)));
  // 0xFFFF is the schema number of a class that doesn't support serialization.
  EXPECT_EQ(CBox::classCBox.m_wSchema, 0xFFFFu);
  EXPECT_EQ(CBox::classCBox.m_pBaseClass, &CShape::classCShape);
  EXPECT_EQ(CShape::classCShape.m_pfnCreateObject, nullptr);
}

TEST(RuntimeClassTest, IsDerivedFromFollowsTheBaseChain) {
  struct Case {
    const CRuntimeClass* cls;
    const CRuntimeClass* base;
    BOOL derived;
  } cases[] = {
      {&CBox::classCBox, &CBox::classCBox, TRUE},
      {&CBox::classCBox, &CShape::classCShape, TRUE},
      {&CBox::classCBox, &CObject::classCObject, TRUE},
      {&CShape::classCShape, &CBox::classCBox, FALSE},
      {&CObArray::classCObArray, &CShape::classCShape, FALSE},
      {&CBox::classCBox, nullptr, FALSE},
  };
  // A class counts as derived from itself, the relation doesn't hold in reverse, and a null base
  // gives FALSE.
  for (const auto& c : cases) EXPECT_EQ(c.cls->IsDerivedFrom(c.base), c.derived) << c.cls->m_lpszClassName;

  CPlainBox plain;
  EXPECT_EQ(plain.GetRuntimeClass(), &CShape::classCShape);
  EXPECT_TRUE(plain.IsKindOf(&CShape::classCShape));
  EXPECT_FALSE(plain.IsKindOf(&CBox::classCBox));
  EXPECT_FALSE(plain.IsSerializable());
}

TEST(RuntimeClassTest, CreateObjectMakesTheDynamicClassOnly) {
  // The caller owns what CreateObject returns, hence the unique_ptr.
  std::unique_ptr<CObject> made(CBox::classCBox.CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), &CBox::classCBox);
  // The 4 comes from the member's initializer, which shows that a real CBox constructor ran.
  EXPECT_EQ(static_cast<CBox*>(made.get())->m_nSide, 4);
  EXPECT_EQ(CShape::classCShape.CreateObject(), nullptr);

  std::unique_ptr<CObject> list(CStringArray::classCStringArray.CreateObject());
  EXPECT_TRUE(list->IsKindOf(&CStringArray::classCStringArray));
}

}  // namespace
