#pragma once
// Unpacks downloaded AR archives (report models, form models and markers)
// for the core's AR cache.

#include "Base/Error.h"
#include "Base/Expected.h"

#include <optional>
#include <string>

namespace RIRavaRodidirov {

class ARCacherDelegate {
public:
    virtual ~ARCacherDelegate();
    virtual Base::Expected<Base::Unit, Base::Error> unzipFile(const std::string& archive,
                                                              const std::string& destination, bool overwrite,
                                                              const std::optional<std::string>& password) = 0;
};

}  // namespace RIRavaRodidirov
