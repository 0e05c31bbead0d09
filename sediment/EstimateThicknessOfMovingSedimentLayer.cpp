/*
 * Gives the interface its out-of-line virtual destructor, through which realisations are
 * destroyed.
 */
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"

namespace Kavrino
{

EstimateThicknessOfMovingSedimentLayer::~EstimateThicknessOfMovingSedimentLayer() = default;

} // namespace Kavrino
