/*
 * Gives the local notifications a callback that looks up each key in the message table when asked
 * and answers an empty string for an unknown one.
 */
#include "app/NotificationTexts.h"

#include <string>

#include "config/MessageTemplate.h"
#include "platform/SornLocalNotification.h"

void installNotificationTexts() {
    SornLocalNotification::setTextSource([](const std::string& key) {
        const MessageTemplate* record = ConfigDataTemplateXml<MessageTemplate>::Tem(key);
        return record ? record->Text : std::string();
    });
}
