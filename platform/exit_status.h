// The statuses a run may end with, but a normal run's 0. Each is named
// once, in the header of the layer that ends runs with it, in that
// header's list of them:
//   #define LAYER_STATUSES(STATUS) STATUS(type, Name, value) ...
//   LAYER_STATUSES(DEFINE_STATUS)
// which defines each as a constant, and lets whatever must know every
// status (the tests' numbers, tests/numbers_json.cpp) walk the lists.
#pragma once

#define DEFINE_STATUS(type, name, value) constexpr type name = value;
