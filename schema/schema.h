#pragma once

// Every schema value class and the value functions of the mapping.
#include "schema/quelta_exception.h"
#include "schema/schema_binary.h"
#include "schema/schema_calendar.h"
#include "schema/schema_errors.h"
#include "schema/schema_number.h"
#include "schema/schema_string.h"
#include "schema/schema_type.h"
#include "schema/schema_type_calendar.h"
#include "schema/value_functions.h"
