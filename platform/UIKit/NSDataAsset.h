#pragma once
// A data asset of a bundle's catalogue: the bytes of the file named after
// the asset in the bundle's "Assets/data" folder (any extension).

#include "Foundation/Data.h"
#include "Foundation/Forward.h"

#include <memory>
#include <string>

namespace UIKit {

class NSDataAsset {
public:
    NSDataAsset(std::string name, Foundation::Data data);
    ~NSDataAsset();

    // Null when the bundle has no such asset or it cannot be read.
    static std::shared_ptr<NSDataAsset> named(const std::string& name, const Foundation::Bundle& bundle);

    const std::string& name() const { return m_name; }
    const Foundation::Data& data() const { return m_data; }

private:
    std::string m_name;
    Foundation::Data m_data;
};

}  // namespace UIKit
