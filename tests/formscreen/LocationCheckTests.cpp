// The location check of a located form: which permissions count, and that
// the device stops reporting once nobody waits for a location.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Managers/FormLocationManager.h"
#include "PluginController/FormClientError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace locationcheck {

using namespace formscreen;
using Authorization = plexora::LocationProvider::Authorization;
using RIRavaRodidirov::DeviceLocation;

// A device that says whether it is still asked for locations.
class FollowedDevice : public plexora::LocationProvider {
public:
    Authorization status = Authorization::whenInUse;
    std::optional<DeviceLocation> location;
    std::function<void(const DeviceLocation&)> observer;
    std::shared_ptr<bool> following = std::make_shared<bool>(false);

    Authorization authorization() const override { return status; }
    bool servicesEnabled() const override { return true; }
    void requestWhenInUse(std::function<void(Authorization)> answer) override { answer(status); }
    std::optional<DeviceLocation> currentLocation() const override { return location; }
    std::shared_ptr<void> observe(std::function<void(const DeviceLocation&)> callback) override {
        observer = std::move(callback);
        *following = true;
        std::weak_ptr<bool> flag = following;
        return std::shared_ptr<void>(nullptr, [flag](void*) {
            if (auto on = flag.lock()) *on = false;
        });
    }
    void move(DeviceLocation to) {
        location = to;
        if (observer && *following) observer(to);
    }
};

class LocationCheckTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        plexora::LocationProvider::install(device);
    }
    void TearDown() override {
        plexora::LocationProvider::install(nullptr);
        FormScreenFixture::TearDown();
    }
    // The status reports, as "location" or the error's case; after an
    // empty one it listens again, as the form does.
    void listen() {
        manager.locationStatusCompletion = [this](const std::optional<DeviceLocation>& at,
                                                  const Base::Error& error) {
            if (const auto* client = Base::errorAs<plexora::FormClientError>(error))
                heard.push_back(client->errorCase() == plexora::FormClientError::Case::LocationAccessDenied
                                    ? "denied"
                                    : "error");
            else
                heard.push_back(at ? "location" : "nothing");
            if (!at && !error) listen();
        };
    }
    std::shared_ptr<FollowedDevice> device = std::make_shared<FollowedDevice>();
    plexora::FormLocationManager manager;
    std::vector<std::string> heard;
};

TEST_F(LocationCheckTest, PermissionForAllTimeCountsAsGranted) {
    device->location = DeviceLocation{12.9, 77.6};
    for (auto status : {Authorization::always, Authorization::whenInUse, Authorization::denied}) {
        device->status = status;
        listen();
        manager.checkLocationStatus();
    }
    // Asked for the first time, the answer "always" grants it too.
    device->status = Authorization::notDetermined;
    listen();
    device->status = Authorization::always;
    manager.checkLocationStatus();
    EXPECT_THAT(heard, ::testing::ElementsAre("location", "location", "denied", "location"));
}

TEST_F(LocationCheckTest, TheDeviceStopsReportingOnceNobodyWaits) {
    // No location known yet: the device keeps reporting until one arrives.
    listen();
    manager.checkLocationStatus();
    EXPECT_THAT(heard, ::testing::ElementsAre("nothing"));
    EXPECT_TRUE(*device->following);
    device->move({12.9, 77.6});
    EXPECT_THAT(heard, ::testing::ElementsAre("nothing", "location"));
    EXPECT_FALSE(*device->following);

    // A fence asked about before any location is known has the device
    // report again, and stops it once its first location has answered.
    RIRavaRodidirov::GeoFence fence{{12.9, 77.6}, 500, ""};
    device->location.reset();
    bool inside = false;
    manager.geoFenceCompletion = [&](const std::optional<DeviceLocation>& at, const Base::Error&) {
        inside = at.has_value();
    };
    manager.checkLocationLies(fence);
    EXPECT_TRUE(*device->following);
    device->move({12.9, 77.6});
    EXPECT_TRUE(inside);
    EXPECT_FALSE(*device->following);
}

}  // namespace locationcheck
