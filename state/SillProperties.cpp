/*
 * Defines the virtual destructor through which sill strategies are deleted by base pointer.
 */
#include "state/SillProperties.h"

namespace Kavrino
{

SillProperties::~SillProperties() = default;

}
