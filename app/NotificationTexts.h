#pragma once

// Gives the reminders their texts from the message table.
void installNotificationTexts();
