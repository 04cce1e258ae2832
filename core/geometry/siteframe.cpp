#include "core/geometry/siteframe.h"

#include <cmath>

SiteFrame::SiteFrame(const GeodeticPoint &site)
    : m_sinLat(std::sin(site.latitude)), m_cosLat(std::cos(site.latitude)),
      m_sinLon(std::sin(site.longitude)), m_cosLon(std::cos(site.longitude)),
      m_sinLatCosLon(m_sinLat * m_cosLon), m_sinLatSinLon(m_sinLat * m_sinLon),
      m_cosLatCosLon(m_cosLat * m_cosLon), m_cosLatSinLon(m_cosLat * m_sinLon) {
    m_position.FromGeodetic(site.latitude, site.longitude, site.height);
}
