#include "database/PackedStamp.h"
