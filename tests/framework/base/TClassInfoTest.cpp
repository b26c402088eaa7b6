/*
 * Builds a two-level class family with the reflection macros and checks the class information that
 * results. The checks cover lookup by name, inheritance tests, object creation, field and method
 * registration, the ordered field list with kinds and type names, and typed field accessors.
 * Fields are listed base class first. Each accessor checks that a value fits the field before
 * writing, and leaves the member unchanged when it does not.
 */
#include "framework/base/TClassBuilder.h"
#include "framework/base/TClassRegistry.h"
#include "framework/data/TDoubleData.h"
#include "framework/data/TText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A small class family described the way every game class is.
class TTestShape : public TObject {
    ORBIVANE_CLASS(TTestShape, TObject)
public:
    int32_t id = 7;
    float size = 1.5f;
    std::string name = "shape";
    int calls = 0;
    // Returns the updated call count so that the result of invoke can be checked.
    int onPoke(const std::shared_ptr<TEventBase>&) { return ++calls; }
};

class TTestCircle : public TTestShape {
    ORBIVANE_CLASS(TTestCircle, TTestShape)
public:
    uint8_t level = 3;
    int64_t big = 0;
    double radius = 2.0;
    std::shared_ptr<TTestShape> parent;
    std::vector<int32_t> counts{1, 2};
    std::vector<std::shared_ptr<TTestShape>> children;
};

} // namespace

ORBIVANE_DEFINE_CLASS(TTestShape, [](TClassBuilder<TTestShape>& c) {
    c.Field("id", &TTestShape::id);
    c.Field("size", &TTestShape::size);
    // FIELD_NOSAVE keeps the field described but marks it as not saved.
    c.Field("name", &TTestShape::name, FIELD_NOSAVE);
    c.Method("onPoke", &TTestShape::onPoke);
})

ORBIVANE_DEFINE_CLASS(TTestCircle, [](TClassBuilder<TTestCircle>& c) {
    c.Field("level", &TTestCircle::level);
    c.Field("big", &TTestCircle::big);
    c.Field("radius", &TTestCircle::radius);
    c.Field("parent", &TTestCircle::parent);
    c.Field("counts", &TTestCircle::counts);
    c.Field("children", &TTestCircle::children);
})

namespace {

TEST(TClassInfo, ClassesAreFoundByNameIgnoringCase) {
    // Class names are matched ignoring case.
    const TClassInfo* circle = TClassRegistry::GetInstance().Find("ttestcircle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle, &TTestCircle::StaticClass());
    EXPECT_TRUE(circle->DerivesFrom(TTestShape::StaticClass()));
    EXPECT_TRUE(circle->DerivesFrom(TObject::StaticClass()));
    EXPECT_FALSE(TTestShape::StaticClass().DerivesFrom(*circle));
    EXPECT_EQ(TClassRegistry::GetInstance().Find("no such class"), nullptr);
    // The name String resolves to TText's class, so a lookup can reach a class under a name other
    // than its own.
    EXPECT_EQ(TClassRegistry::GetInstance().Find("String"), &TText::StaticClass());

    // create builds a fresh object of the described class, whose default text is the class name.
    TObjectPtr made = circle->create();
    ASSERT_TRUE(made);
    EXPECT_EQ(&made->GetClassInfo(), circle);
    EXPECT_TRUE(made->IsA(TTestShape::StaticClass()));
    EXPECT_EQ(made->ToString(), "TTestCircle");
}

TEST(TClassInfo, FieldsComeBaseFirstWithKindsAndTypeNames) {
    // Base fields come first, in registration order. Type names follow the member types: int32 is
    // Int, float is Float, uint8 is Byte and int64 is Long, a shared pointer takes its class name,
    // and a vector takes its element name with [].
    const auto fields = TTestCircle::StaticClass().AllFields();
    std::vector<std::string> names;
    for (const TFieldInfo* f : fields) {
        names.push_back(f->name + ":" + f->typeName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"id:Int", "size:Float", "name:String", "level:Byte",
                                               "big:Long", "radius:Double", "parent:TTestShape",
                                               "counts:Int[]", "children:TTestShape[]"}));
    EXPECT_FALSE(TTestCircle::StaticClass().FindField("NAME")->IsSaved());
    EXPECT_EQ(TTestCircle::StaticClass().FindField("Radius")->kind, EFieldKind::Double);
}

TEST(TClassInfo, AccessorsReadWriteAndRefuseWrongValues) {
    auto circle = std::make_shared<TTestCircle>();
    const TClassInfo& info = TTestCircle::StaticClass();
    // Integer writes are clamped to the member's range, so 999 written into a byte becomes 255.
    info.FindField("level")->setInteger(*circle, 999); // clamped to the byte range
    EXPECT_EQ(circle->level, 255);
    info.FindField("size")->setReal(*circle, 0.1);
    EXPECT_EQ(circle->size, 0.1f);
    EXPECT_EQ(info.FindField("id")->getInteger(*circle), 7);

    auto shape = std::make_shared<TTestShape>();
    EXPECT_TRUE(info.FindField("parent")->setObject(*circle, shape));
    EXPECT_EQ(circle->parent, shape);
    // An object of an unrelated class is refused, and the field keeps its previous value.
    EXPECT_FALSE(info.FindField("parent")->setObject(*circle, TDoubleData::Create(1.0)));
    EXPECT_EQ(circle->parent, shape);

    // Integer arrays are read out widened to int64 and narrowed again on write.
    TArrayValue counts = info.FindField("counts")->getArray(*circle);
    EXPECT_EQ(counts.integers, (std::vector<int64_t>{1, 2}));
    counts.integers = {3, 0, -7};
    EXPECT_TRUE(info.FindField("counts")->setArray(*circle, counts));
    EXPECT_EQ(circle->counts, (std::vector<int32_t>{3, 0, -7}));
    TArrayValue wrongKind;
    wrongKind.elementKind = EFieldKind::String;
    // An array value whose element kind differs from the field's is refused.
    EXPECT_FALSE(info.FindField("counts")->setArray(*circle, wrongKind));

    TArrayValue children;
    children.elementKind = EFieldKind::Object;
    children.objects = {shape, TText::Create("not a shape")};
    // One wrong element fails the whole write, so the vector stays empty rather than taking the
    // valid shape.
    EXPECT_FALSE(info.FindField("children")->setArray(*circle, children));
    EXPECT_TRUE(circle->children.empty());
}

TEST(TClassInfo, MethodsAreCalledByNameThroughBaseClasses) {
    TTestCircle circle;
    // The method is registered on TTestShape yet found on a TTestCircle, with the name matched
    // ignoring case.
    const TMethodInfo* poke = circle.GetClassInfo().FindMethod("ONPOKE");
    ASSERT_NE(poke, nullptr);
    // invoke passes the event, null here, and returns the method's result.
    EXPECT_EQ(poke->invoke(circle, nullptr), 1);
    EXPECT_EQ(circle.calls, 1);
    EXPECT_EQ(circle.GetClassInfo().FindMethod("onMissing"), nullptr);
}

} // namespace
