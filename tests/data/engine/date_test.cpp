#include "data/engine/date.h"

#include <gtest/gtest.h>
