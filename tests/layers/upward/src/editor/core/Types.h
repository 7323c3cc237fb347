// A well-behaved header of the fixture, so the fault above is the only one.
#pragma once

#include "system/Reader.h"
