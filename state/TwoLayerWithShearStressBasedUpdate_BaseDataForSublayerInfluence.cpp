#include "state/TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence.h"

// A plain record: nothing to define here beyond the header.
