#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

// The state of the model in a set-up or snapshot file in the verbatim form, rebuilt as the program
// builds it: the overall parameters and the river system (margin cells derived from their reaches).
struct ModelState
{
    // Throws a message text when the file cannot be read.
    explicit ModelState(const std::filesystem::path& file);

    const std::vector<RiverReachProperties>& cells() const { return riverSystem->regularRiverSystemProperties.cellProperties; }

    // Solid volume per fraction in the strata of the reaches (m^3).
    std::vector<double> storedVolumes() const;
    // What the upstream margin cells feed into the headwaters per second (m^3/s per fraction), as
    // their erosion rates when these are kept.
    std::vector<double> supplyRates() const;
    int outletUserCellID() const;
    // The user cell IDs of the reaches that upstream margin cells feed, upstream to downstream.
    std::vector<int> headwaterUserCellIDs() const;

    std::unique_ptr<OverallParameters> overallParameters;
    std::unique_ptr<RiverSystemProperties> riverSystem;
};

} // namespace Kavrino
