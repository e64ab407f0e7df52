#pragma once
// Fixture for text and control tests: the view fixture plus a hidden
// keyboard, the deterministic measurer and no registered fonts.

#include "ViewTestFixture.h"

#include "Foundation/NotificationCenter.h"

#include <string>
#include <vector>

class TextTestFixture : public ViewTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Records the names of notifications posted while it lives.
    struct NotificationLog {
        explicit NotificationLog(std::vector<std::string> names);
        std::vector<std::string> names;
        std::vector<Foundation::Notification> received;
        std::vector<Foundation::ScopedObserver> observers;
        std::vector<std::string> receivedNames() const;
    };
};
