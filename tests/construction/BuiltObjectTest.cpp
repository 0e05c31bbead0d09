/*
 * Checks how built objects are owned, typed and released. A grain type that logs its name in its
 * destructor makes deletion visible, so the order of release and the moment ownership passes to
 * the caller can be read from a list of strings. The other tests compare the recorded type and the
 * pointers handed out for matching, foreign and base interfaces.
 */
#include "construction/BuiltObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FlowTypeMethods.h"
#include "foundation/GrainType.h"
#include "foundation/Grains.h"
#include "sediment/SedimentFlowMethods.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;

// Logs its name when it is deleted.
class LoggedGrainType : public GrainType
{
public:
    // The log is borrowed and written to in the destructor, so it must be declared before, and
    // outlive, whatever holds the object.
    LoggedGrainType(std::string name, std::vector<std::string>* log) : GrainType({}), name(std::move(name)), log(log) {}
    ~LoggedGrainType() override { log->push_back(name); }

    GrainType* createGrainTypePointerCopy() const override { return new LoggedGrainType(name, log); }
    ConstructionVariables createConstructionVariables() const override { return createBasicConstructionVariables(); }

private:
    std::string name;
    std::vector<std::string>* log;
};

BuiltObject logged(const std::string& name, std::vector<std::string>* log)
{
    return BuiltObject::of<GrainType>(std::make_unique<LoggedGrainType>(name, log));
}

// Labels count in the order of their first use: alpha, beta, gamma. Release runs backwards through
// both levels, so gamma has nothing to delete, then beta 1, beta 0, alpha 1 and alpha 0 go.
TEST(BuiltChildren, AreReleasedLabelsLastToFirstEachListFromItsEnd)
{
    std::vector<std::string> log;
    {
        BuiltChildren children;
        children.add("alpha", logged("alpha 0", &log));
        children.add("beta", logged("beta 0", &log));
        children.add("alpha", logged("alpha 1", &log));
        children.add("beta", logged("beta 1", &log));
        children.addLabel("gamma");
        // Still empty here, so moving the objects into the lists deleted none of them.
        ASSERT_TRUE(log.empty());
        // A label without objects is found with an empty list, whereas an unknown label gives
        // null.
        EXPECT_EQ(children.find("gamma")->size(), 0u);
        EXPECT_EQ(children.find("delta"), nullptr);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"beta 1", "beta 0", "alpha 1", "alpha 0"}));
}

TEST(BuiltObject, GivesItsObjectOnlyAsTheInterfaceOfItsRecordType)
{
    const BuiltObject grains = BuiltObject::of<Grains>(std::make_unique<Grains>());
    EXPECT_EQ(grains.getType(), CombinerVariables::TypesOfCombinersAndInterfaces::Grains);
    EXPECT_NE(grains.as<Grains>(), nullptr);
    EXPECT_EQ(grains.as<GrainType>(), nullptr);
    EXPECT_EQ(thrownText([&] { grains.checkedAs<GrainType>("constitutingGrainTypes"); }),
              "The variable constitutingGrainTypes holds an object of type Grains, but one of type GrainType is needed.");
}

TEST(BuiltObject, ReleasedObjectBelongsToTheCaller)
{
    std::vector<std::string> log;
    BuiltObject built = logged("released", &log);
    std::unique_ptr<GrainType> released = built.release<GrainType>("grainType");
    EXPECT_TRUE(built.empty());
    // Overwriting would delete an object still held, so the empty log shows that the release gave
    // up ownership.
    built = BuiltObject();
    EXPECT_TRUE(log.empty());
    released.reset();
    EXPECT_EQ(log, std::vector<std::string>{"released"});
}

// Sediment flow methods are filed under their own record type as well as among the flow types.
TEST(BuiltObject, SedimentFlowMethodsServeAsAFlowType)
{
    auto sedimentFlowMethods = std::make_unique<SedimentFlowMethods>();
    // Taken before the move, which empties the unique pointer; the object itself stays at its
    // address.
    const FlowTypeMethods* asFlowType = sedimentFlowMethods.get();
    const BuiltObject built = BuiltObject::of<SedimentFlowMethods>(std::move(sedimentFlowMethods));
    EXPECT_EQ(built.as<FlowTypeMethods>(), asFlowType);
}

} // namespace
