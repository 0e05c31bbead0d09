#pragma once

namespace Kavrino
{

class OverallParameters;
class RiverSystemMethods;

// The core's river-system calls of one step of the time loop, without its checks and output: the
// step length is the methods' time step times the time-step factor. The elapsed time stays as it is.
void stepAsTheTimeLoopWithoutTheClock(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters);
// The calls above, then the elapsed time advances by the step length, as in the time loop.
void stepAsTheTimeLoop(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters);

} // namespace Kavrino
