#include "platform/process.h"

namespace borvale {

// Windows has neither inherited closed descriptors to fill nor these signals.
void prepareProcess() {}

}  // namespace borvale
