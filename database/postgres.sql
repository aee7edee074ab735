-- PostgreSQL only: the functions the statements use, as the SQLite connection registers them
-- in the program. Connections search public before pg_catalog, so these round() are taken over
-- the built-in ones of the same arguments, which round halves of a double to even.

CREATE OR REPLACE FUNCTION round(double precision) RETURNS double precision
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.round($1::numeric)::double precision $$;

CREATE OR REPLACE FUNCTION round(double precision, integer) RETURNS double precision
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.round($1::numeric, $2)::double precision $$;

-- The searches' letter folding: Persian yeh and kaf as the Arabic ones, Persian and Arabic
-- digits as Latin ones, Latin capitals as small letters.
CREATE OR REPLACE FUNCTION fold(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT translate($1, 'یىک۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'ييك01234567890123456789abcdefghijklmnopqrstuvwxyz') $$;

-- A key typed explicitly (reserved rows, a copied year) moves the key's sequence past it, as
-- SQLite's AUTOINCREMENT does, so the next generated key never collides with it.
CREATE OR REPLACE FUNCTION keep_sequence() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
DECLARE
    typed bigint := (to_jsonb(NEW) ->> TG_ARGV[0])::bigint;
    seq text := pg_get_serial_sequence(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, TG_ARGV[0]);
BEGIN
    IF typed IS NOT NULL AND seq IS NOT NULL
       AND typed > coalesce(pg_sequence_last_value(seq::regclass), 0) THEN
        PERFORM pg_advisory_xact_lock(hashtext(seq));
        IF typed > coalesce(pg_sequence_last_value(seq::regclass), 0) THEN
            PERFORM setval(seq, typed);
        END IF;
    END IF;
    RETURN NULL;
END
$$;
