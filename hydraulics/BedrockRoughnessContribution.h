#pragma once

#include <vector>

#include "foundation/Grains.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// How far a cell's bed acts as bare bedrock, and the grain diameter standing for its roughness;
// shared by the flow-resistance laws, hiding, the Wilcock-Crowe capacity and bedload velocity.
class BedrockRoughnessContribution
{
public:
    BedrockRoughnessContribution() = delete;

    // Share of the bed acting as bedrock, 0 to 1: 0 when a second stratum holds material, otherwise
    // 1 - active volume / layer thickness (at least 0). Refreshes the layer thickness of the
    // cell's strata sorting. REQUIRES: the cell has strata (otherwise std::out_of_range).
    static double getBedrockRoughnessContribution(const RiverReachProperties& riverReachProperties);
    // The cell's BedrockRoughnessEquivalentRepresentativeGrainDiameter (m); throws when it has none.
    static double getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(const RiverReachProperties& riverReachProperties);
    // The same, throwing the caller's own text when the cell has none.
    static double getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(const RiverReachProperties& riverReachProperties,
                                                                               const char* missingPropertyMessage);
    // A characteristic diameter of the mixture moved towards a diameter standing for the bedrock (the
    // first fractional diameter, the bedrock roughness diameter) by the bedrock share c:
    // D (1 - c) + c D_bedrock when c > 0 (D_bedrock when D is not a number), else D.
    static double blendDiameterByBedrockRoughnessContribution(double diameter, double bedrockRoughnessContribution,
                                                              double bedrockDiameter);
    // The diameter blended so with the cell's own bedrock share and bedrock roughness diameter; that
    // diameter is read (and its absence thrown) only where the share is above 0.
    static double blendDiameterWithBedrockRoughness(const RiverReachProperties& riverReachProperties, double diameter);
    // The other blend, of the slope reduction and the discharge-based law: where the bed has no
    // sublayer (one stratum, or a second one below 1e-7 m; one whose volume is not a number covers
    // the bed), the active layer's diameter D moved towards the bedrock roughness diameter D_b by the
    // covered share s = min(1, active volume / layer thickness): D_b + s (D - D_b), or D_b when D is
    // not a number; elsewhere D. Only where the bed has no sublayer is D_b read (its absence throws
    // missingPropertyMessage) and, where D is a number, the layer thickness refreshed before use.
    static double blendDiameterWithBedrockRoughnessByCoveredShare(const RiverReachProperties& riverReachProperties, double diameter,
                                                                  const char* missingPropertyMessage)
    {
        // The covered bed, the common case of the slope reduction's many queries, is decided here without a call.
        if (bedHasSublayer(riverReachProperties.regularRiverReachProperties.strataPerUnitBedSurface))
        {
            return diameter;
        }
        return blendDiameterOfBedWithoutSublayer(riverReachProperties, diameter, missingPropertyMessage);
    }
    // Whether that blend leaves the diameter as it is: a second stratum of at least 1e-7 m or of a
    // volume that is not a number. REQUIRES: strata (otherwise std::out_of_range).
    static bool bedHasSublayer(const std::vector<Grains>& strata)
    {
        return strata.size() != 1 && !(strata.at(1).getOverallVolume() < emptySublayerVolume);
    }

private:
    // Below this volume per unit bed surface (m) the layer under the active layer counts as absent,
    // so that bedrock shows through a thin active layer.
    static constexpr double emptySublayerVolume = 1e-7;

    // The blend by the covered share where the bed has no sublayer.
    static double blendDiameterOfBedWithoutSublayer(const RiverReachProperties& riverReachProperties, double diameter,
                                                    const char* missingPropertyMessage);
};

} // namespace Kavrino
