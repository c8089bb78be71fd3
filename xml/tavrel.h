#pragma once

// The output bindings of the tavrel document: value classes with their restrictions, element
// classes with their add operations, and the document class.
#include "xml/tavrel_elements.h"
#include "xml/tavrel_values.h"
