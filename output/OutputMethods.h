#pragma once

#include <vector>

#include "foundation/ConstructionVariables.h"
#include "output/OutputMethodType.h"

namespace Kavrino
{

// The output methods of a run; passes each of the engine's output calls to every method in list
// order, handing each the whole list. Any number of methods of one class is allowed.
class OutputMethods
{
public:
    // Deep copies in the given order; checks nothing despite the name. The caller keeps the originals.
    static OutputMethodList forConstructorsCheckAndCopySingleOutputMethodTypes(
        const std::vector<OutputMethodType*>& constitutingOutputMethodTypes);

    explicit OutputMethods(const std::vector<OutputMethodType*>& constitutingOutputMethodTypes);
    OutputMethods(const OutputMethods& other);
    OutputMethods& operator=(const OutputMethods&) = delete;
    // Deletes the output methods from the last to the first.
    virtual ~OutputMethods();

    // An error of one method ends the initialisation at once and passes on unchanged.
    void initialiseOutput() const;
    // These four call every method even when an earlier one fails, so that the other outputs still
    // write what they can; then the first failure passes on unchanged.
    void update();
    void writeOutputLineIfScheduled();
    void forcedWriteOutputLine() const;
    void finaliseOutput() const;

    ConstructionVariables createConstructionVariables() const;
    // The container's record of the given list, as it writes it of itself: type OutputMethods, an
    // empty realisation text and the record of every method in list order.
    static ConstructionVariables createConstructionVariables(const OutputMethodList& outputMethods);

    OutputMethodList constitutingOutputMethodTypes;

private:
    template <typename Call>
    void callEveryMethod(Call call) const;
};

} // namespace Kavrino
