#pragma once
namespace sl {
class Audio {};
}  // namespace sl
