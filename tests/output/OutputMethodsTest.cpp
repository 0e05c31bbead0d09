#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/OutputMethods.h"
#include "state/OverallParameters.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

// Logs every call as "<name>.<operation>" with the size of the list it was handed.
class LoggingOutput : public OutputMethodType
{
public:
    LoggingOutput(const OverallParameters* overallParameters, std::string name, std::vector<std::string>* log)
        : OutputMethodType("out", {name}, true, 1.0, {}, 6, overallParameters, nullptr, nullptr, nullptr),
          name(std::move(name)), log(log)
    {
    }
    ~LoggingOutput() override { log->push_back(name + ".deleted"); }
    OutputMethodType* createOutputMethodTypePointerCopy() const override
    {
        return new LoggingOutput(overallParameters, name + "'", log);
    }
    ConstructionVariables createConstructionVariables() const override
    {
        return createOutputMethodTypeBaseConstructionVariables(CombinerVariables::TypesOfOutputMethod::OutputSimulationSetup,
                                                             outputInterval);
    }
    void initialiseOutput(const OutputMethodList& all) override { note("initialise", all); }
    void update(const OutputMethodList& all) override { note("update", all); }
    void forcedWriteOutputLine(const OutputMethodList& all) override { note("line", all); }
    void finaliseOutput(const OutputMethodList& all) override { note("finalise", all); }

private:
    void note(const std::string& operation, const OutputMethodList& all)
    {
        log->push_back(name + "." + operation + "/" + std::to_string(all.size()));
    }
    std::string name;
    std::vector<std::string>* log;
};

TEST(OutputMethodsTest, EveryCallReachesEveryMethodInListOrder)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    std::vector<std::string> log;
    {
        LoggingOutput a(parameters.get(), "a", &log);
        LoggingOutput b(parameters.get(), "a", &log); // same class and name: both kept
        OutputMethods outputs({&a, &b});
        log.clear();
        outputs.initialiseOutput();
        outputs.update();
        outputs.writeOutputLineIfScheduled();
        outputs.forcedWriteOutputLine();
        outputs.finaliseOutput();
        EXPECT_EQ(log, (std::vector<std::string>{"a'.initialise/2", "a'.initialise/2", "a'.update/2", "a'.update/2",
                                                 "a'.line/2", "a'.line/2", "a'.line/2", "a'.line/2", "a'.finalise/2",
                                                 "a'.finalise/2"}));
        log.clear();
    }
    // The container deletes its copies from the last to the first, then the originals go.
    EXPECT_EQ(log, (std::vector<std::string>{"a'.deleted", "a'.deleted", "a.deleted", "a.deleted"}));
}

TEST(OutputMethodsTest, CopiesAreMadeThroughEachMethodsCopyAndRecordedInOrder)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    std::vector<std::string> log;
    LoggingOutput a(parameters.get(), "a", &log);
    LoggingOutput b(parameters.get(), "b", &log);
    const OutputMethods outputs({&a, &b});
    const OutputMethods copy(outputs);
    const ConstructionVariables record = copy.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethods);
    EXPECT_EQ(record.realisationType, "");
    const std::vector<ConstructionVariables>& methods = record.labelledObjects.at("constitutingOutputMethodTypes");
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods.at(0).labelledStrings.at("outputFiles"), std::vector<std::string>{"a''"});
    EXPECT_EQ(methods.at(1).labelledStrings.at("outputFiles"), std::vector<std::string>{"b''"});
    EXPECT_EQ(record.labelledObjects.size(), 1u);
}

TEST(OutputMethodsTest, AnEmptyContainerDoesNothing)
{
    OutputMethods outputs(std::vector<OutputMethodType*>{});
    outputs.initialiseOutput();
    outputs.update();
    outputs.writeOutputLineIfScheduled();
    outputs.forcedWriteOutputLine();
    outputs.finaliseOutput();
    EXPECT_TRUE(outputs.createConstructionVariables().labelledObjects.at("constitutingOutputMethodTypes").empty());
}

} // namespace
} // namespace Kavrino
