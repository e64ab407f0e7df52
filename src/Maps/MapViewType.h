#pragma once
// The map types a map report screen can show, and the chooser's answer.

namespace plexora {

enum class MapViewType : unsigned char { standard = 0, satellite = 1, hybrid = 2 };

class MapViewTypeDelegate {
public:
    virtual ~MapViewTypeDelegate();
    virtual void selectedMapViewType(MapViewType type) = 0;
};

}  // namespace plexora
