#pragma once

namespace Kavrino
{

class CalcGradient;
class RiverSystemProperties;

// The kept-list forms of a slope method (calculateInto and its reduced/unreduced form) give bit for
// bit what the returning list forms give, into lists that held other values and another count, and
// keep the storage of a list that was large enough (unless storageKept is false: a method answering
// through the default forms, which move a returned list in).
void expectKeptListFormsAsListForms(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties,
                                    bool storageKept = true);

} // namespace Kavrino
