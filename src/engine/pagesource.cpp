#include "engine/pagesource.h"
