#include "services/notifications/NotificationHelper.h"
