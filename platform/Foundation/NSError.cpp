#include "Foundation/NSError.h"

namespace Foundation {

long NSError::codeOf(const Base::Error& error) {
    const auto* platform = Base::errorAs<NSError>(error);
    return platform ? platform->code() : 0;
}

}  // namespace Foundation
