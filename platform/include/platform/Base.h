// Implemented in platform/base/.
// The framework's base layer in one include: types, geometry, run-time
// classes, exceptions, strings and containers.
#pragma once

#include <platform/Types.h>
#include <platform/Rect.h>
#include <platform/Object.h>
#include <platform/Exceptions.h>
#include <platform/String.h>
#include <platform/Array.h>
#include <platform/List.h>
#include <platform/Map.h>
