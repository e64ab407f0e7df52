/*
 * Each name is built on the first call and kept in a function-local static, so later calls return
 * a reference to the same object.
 */
#include "Form/LiveForm/DataSource/FormStateRestorationNotifications.h"

namespace plexora {

const Foundation::Notification::Name& formStateRestorationEncode() {
    static const Foundation::Notification::Name name("FormStateRestorationEncode");
    return name;
}

const Foundation::Notification::Name& formStateRestorationRemoveEncodedData() {
    static const Foundation::Notification::Name name("FormStateRestorationRemoveEncodedData");
    return name;
}

}  // namespace plexora
