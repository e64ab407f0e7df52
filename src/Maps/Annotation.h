#pragma once
// One pin of the map report: where it stands and the record's map icon
// (glyph name and colour texts), and whether it already showed before the
// pins were last rebuilt (a new one drops in).

#include "MapKit/MKAnnotation.h"

#include <optional>
#include <string>

namespace plexora {

class Annotation final : public MapKit::MKAnnotation {
public:
    Annotation(CoreLocation::CLLocationCoordinate2D coordinate, std::optional<std::string> iconName,
               std::optional<std::string> iconBGColor, std::optional<std::string> iconColor);
    ~Annotation() override;

    CoreLocation::CLLocationCoordinate2D coordinate() const override { return m_coordinate; }
    void setCoordinate(CoreLocation::CLLocationCoordinate2D coordinate) override {
        m_coordinate = coordinate;
    }
    const std::optional<std::string>& iconName() const { return m_iconName; }
    const std::optional<std::string>& iconBGColor() const { return m_iconBGColor; }
    const std::optional<std::string>& iconColor() const { return m_iconColor; }
    bool isVisible() const { return m_isVisible; }
    void setVisible(bool visible) { m_isVisible = visible; }

private:
    CoreLocation::CLLocationCoordinate2D m_coordinate;
    std::optional<std::string> m_iconName;
    std::optional<std::string> m_iconBGColor;
    std::optional<std::string> m_iconColor;
    bool m_isVisible = true;
};

}  // namespace plexora
