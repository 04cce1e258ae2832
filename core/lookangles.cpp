#include "core/lookangles.h"
