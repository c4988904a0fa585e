#pragma once
// The cable ends of the previous version of a network file, indexed once for all the dangling
// ends a verification tests against it.
#include <cstdint>
#include <map>
#include <memory>

#include "host/model_ref.h"
#include "networks/verreseau.h"

class cable_extremitesAnterieures {
 public:
  // Null when there is no previous version. Each network's ends are read on first use.
  explicit cable_extremitesAnterieures(host::ModelRef modele);
  ~cable_extremitesAnterieures();
  cable_extremitesAnterieures(const cable_extremitesAnterieures&) = delete;
  cable_extremitesAnterieures& operator=(const cable_extremitesAnterieures&) = delete;

  explicit operator bool() const { return static_cast<bool>(modele_); }
  // See cable_extremiteAnterieure.
  std::int32_t chercher(const versegment& segment) const;

 private:
  struct Reseau;
  const Reseau& reseau(std::uint32_t reseau) const;
  host::ModelRef modele_;
  std::uint32_t typePlan_ = 0;
  bool plan3d_ = false;
  mutable std::map<std::uint32_t, std::unique_ptr<Reseau>> reseaux_;
};

// 0 when the previous version holds, less than 1.0 UOR from the key's tested end in XY, an end
// of a cable on the cable levels of the key's network that is not abandoned, of the same
// service-connection flag (BT) or protection network (HTA). 0x8000 otherwise, also for a model
// that is not a plan file or a key of another network.
std::int32_t cable_extremiteAnterieure(const versegment& segment, host::ModelRef modelePrecedent);
