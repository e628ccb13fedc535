#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// Registers an installation with the maker's web service once: the first
// start sends the form and sets the "FirstTime" preference before any answer,
// so a failed request is never repeated.
class FirstTime : public engine::Component {
 public:
  static inline const char* const kFlagKey = "FirstTime";
  static inline const char* const kPath = "/quillmarsh/service/Gstore/copperleaf";

  // The live component (the last one woken); cleared when it goes.
  static inline FirstTime* Instance = nullptr;

  // The maker's number for this application.
  int32_t add_id = 1008;

  void Wake() override { Instance = this; }
  void FirstFrame() override;
  void Destroyed() override;
  engine::Routine Upload();
};
