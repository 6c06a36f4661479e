/*
 * Makes the base entry methods throw, so an entry without a needed override fails on first use.
 */
#include "sourceQRV/options/Option.h"

#include <stdexcept>

namespace game {

namespace {
// Being noreturn lets the value-returning methods below end without a return statement.
[[noreturn]] void stub() { throw std::runtime_error("stub!"); }
}  // namespace

std::string Option::getValue() { stub(); }
bool Option::press() { stub(); }
std::string Option::updateDisplay() { stub(); }
bool Option::left() { stub(); }
bool Option::right() { stub(); }

}  // namespace game
