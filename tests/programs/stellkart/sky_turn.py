"""The turn of a place of the sky to the horizon, shared by the reference
scripts of the star map's tests."""
import math


def horizontal(ra, dec, lst, latitude):
    """Height and astronomical azimuth (from south through west), degrees, of
    a place (right ascension, declination, degrees) at the local sidereal
    time lst (degrees) and the latitude (degrees)."""
    h = math.radians(lst - ra)
    d = math.radians(dec)
    phi = math.radians(latitude)
    alt = math.degrees(math.asin(math.sin(phi) * math.sin(d) + math.cos(phi) * math.cos(d) * math.cos(h)))
    az = math.degrees(math.atan2(math.sin(h), math.cos(h) * math.sin(phi) - math.tan(d) * math.cos(phi)))
    return alt, az % 360
