#pragma once
// A planted upward include: the layer check must refuse it.

#include "database/TimeDatabase.h"
#include "shell/MainMenu.h"
