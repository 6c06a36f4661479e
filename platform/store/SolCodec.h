#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Dynamic.h"

// The text form of a store's data, kept in its ".sol" file:
//
//   {"vxsol":1,"data":V}            UTF-8 JSON; V is the data record
//
// Values keep their kind:
//   null, true, false, "text"       as in JSON
//   Int                             an integer literal: 5
//   Float                           always with "." or an exponent: 5.0, 1e+21;
//                                   non-finite as {"$f":"NaN"}, {"$f":"Infinity"}, {"$f":"-Infinity"}
//   array                           [ ... ]
//   record                          a plain object, member order kept
//   map                             {"$map":{ ... }}
// Member keys that begin with "$" are written with one more "$" in front.
// Each reference is written as its own copy: two members holding the same array
// come back as two equal arrays. Object references are written as null.
namespace platform::sol {

// No value (with *error set) when the data holds a cycle or nests too deeply.
std::optional<std::string> encode(const Dynamic& data, std::string* error);

// The data record of a store file; no value (with *error set) when the text is not one.
std::optional<Dynamic> decode(std::string_view text, std::string* error);

}  // namespace platform::sol
